#pragma once

#include <cstdint>

// What one enemy hit removes from the player's bar per point of a level's PlayerHealthValue.
inline constexpr float kPlayerDamagePerHealthValue = 0.0008f;
// The gun multipliers: a gun below the level's band takes three times the damage.
inline constexpr float kGunBelowBandMultiplier = 3.6f;
inline constexpr float kSuitableGunMultiplier = 1.2f;

// The player-damage multiplier of a gun for a level's gun band (minGunLevel, maxGunLevel).
float PlayerDamageMultiplier(int32_t gunId, int32_t minGunLevel, int32_t maxGunLevel);

// What one enemy hit removes from the player's bar: PlayerHealthValue x 0.0008 x multiplier.
float PlayerDamageStep(float playerHealthValue, float multiplier);
