#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// The enemies as the off-screen indicator sees them: every enemy target carries an
// IndicatorTarget, and one that has just attacked the player stands out for a while.

// Seconds of game time an attacker's arrow stands out.
inline constexpr float kAttackerAlertSeconds = 2.5f;

// Gives every listed enemy that still exists an IndicatorTarget, if it has none yet.
void MarkEnemyTargets(const std::vector<engine::Ref<engine::SceneObject>>& enemies);
// The enemy has just attacked the player or a base: its arrow stands out.
void MarkAttacker(engine::SceneObject& enemy);
// The enemy is going down (by whatever hit): no arrow points at its wreck any more.
void UnmarkTarget(engine::SceneObject& enemy);
