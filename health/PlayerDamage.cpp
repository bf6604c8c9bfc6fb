/*
 * Works out the damage of one hit by plain arithmetic, without any state.
 */
#include "health/PlayerDamage.h"

// For a band of 3 to 5, gun 2 gets 3.6, while guns 3 and 6 both get 1.2.
float PlayerDamageMultiplier(int32_t gunId, int32_t minGunLevel, int32_t maxGunLevel) {
    return (gunId < minGunLevel && gunId < maxGunLevel) ? kGunBelowBandMultiplier : kSuitableGunMultiplier;
}

float PlayerDamageStep(float playerHealthValue, float multiplier) {
    return playerHealthValue * kPlayerDamagePerHealthValue * multiplier;
}
