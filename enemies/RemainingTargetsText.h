#pragma once

#include <cstdint>

// Writes the level's remaining target count on the gameplay screen's counter
// (UIManager::instance->totalTargetsRemaining).
void ShowRemainingTargets(int32_t totalTargets);
