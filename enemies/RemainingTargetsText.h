#pragma once

struct LevelInfo;

// Writes how many of the level's targets are still to be destroyed (the live ones of its enemy
// list) on the gameplay screen's counter (UIManager::instance->totalTargetsRemaining).
void ShowRemainingTargets(const LevelInfo& level);
