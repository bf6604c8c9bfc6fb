#include "flow/CampaignRound.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// A list that stops rising still makes each later round this much harder.
constexpr float kSmallestRoundStep = 0.1f;
// From this round on the campaign stays as hard as it is: a player a hundred missions in meets
// no faster or tougher enemies, and a huge counter cannot make the factors absurd.
constexpr int kHardestRound = 3;

}  // namespace

int CampaignRound(int levelCounter, int recordCount) {
    if (recordCount <= 0 || levelCounter < 0) return 0;
    return levelCounter / recordCount;
}

float RoundFactor(const std::vector<float>& perRound, int round) {
    if (perRound.empty()) return 1.0f;
    round = std::max(round, 0);
    const int size = static_cast<int>(perRound.size());
    if (round < size) return perRound[static_cast<size_t>(round)];
    const float last = perRound.back();
    const float step =
        size >= 2 ? std::max(last - perRound[perRound.size() - 2], kSmallestRoundStep) : kSmallestRoundStep;
    return last + step * static_cast<float>(round - size + 1);
}

void PrepareRound(LevelInfo& level, int round, const DifficultyFactors& difficulty) {
    level.round = round;
    round = std::min(round, kHardestRound);
    level.enemySpeedFactor = RoundFactor(level.roundSpeedFactors, round) * difficulty.enemySpeed;
    level.enemyToughnessFactor = RoundFactor(level.roundToughnessFactors, round);
    level.PlayerHealthValue *= RoundFactor(level.roundDamageFactors, round) * difficulty.damageTaken;
    level.wavesThisRound.clear();
    level.wavesInPlay.clear();
    for (const ExtraWave& wave : level.extraWaves) {
        if (wave.fromRound > round) continue;
        if (wave.prefab.empty() || wave.targets <= 0) {
            engine::log::warning(
                "WARNING: an extra wave of the level record names no template or no targets (" + wave.prefab +
                ", " + std::to_string(wave.targets) +
                "); it is left out. Give it a prefab and targets above 0");
            continue;
        }
        // Its targets count toward the opponent's bar: a wave that cannot be created would leave
        // the level unwinnable, so it is left out now.
        if (engine::resources::loadTemplate(wave.prefab) == nullptr) {
            engine::log::error("Prefab not found in Resources folder: " + wave.prefab +
                               " (an extra wave of the level record); the wave is left out");
            continue;
        }
        level.wavesThisRound.push_back(wave);
        level.totalTargets += wave.targets;
    }
}
