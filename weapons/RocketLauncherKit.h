#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// What the player's missile launchers share: the enemies still alive and the launch itself.
namespace missile_kit {

// The level's enemies that still exist, in list order (empty without a level).
std::vector<engine::Ref<engine::SceneObject>> liveEnemies();
// Creates a "Missile1" at a point with no rotation and arms it at the enemy. False (with an
// error line) when the template or its RocketMovement is missing.
bool launch(const glm::vec3& from, engine::SceneObject& enemy, float speed);

}  // namespace missile_kit
