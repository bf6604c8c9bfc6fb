#pragma once

#include <vector>

#include "flow/LevelInfo.h"
#include "settings/PlayerSettings.h"

// The campaign's rounds. The level counter picks a record by wrapping past the last one; each
// pass through the records is a round, and a record played in a later round sends its enemies
// faster, tougher and with more waves, and hits harder, through the record's own per-round
// fields. Round 0 with NORMAL difficulty plays the record as it stands.

// The round a level counter plays in: how many times the records have come round before it.
int CampaignRound(int levelCounter, int recordCount);

// A per-round factor: the list's entry for the round; past its end the last step (at least 0.1)
// keeps being added, so each round is harder than the one before. An empty list gives 1.
float RoundFactor(const std::vector<float>& perRound, int round);

// Fills the worked-out fields of a chosen record for its round and the player's difficulty
// (from the fourth round on, Mission 73 with twenty-four records, the campaign stays as hard):
// the enemy speed and toughness factors, the extra waves that fly (counted into totalTargets)
// and the player's toughness figure.
void PrepareRound(LevelInfo& level, int round, const DifficultyFactors& difficulty);
