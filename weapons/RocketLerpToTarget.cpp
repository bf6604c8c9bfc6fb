/*
 * Keeps a chain of timed launches going, in which each cycle starts the next. randomEnemy carries
 * the choice from one cycle to the following one, so a target is picked a full delay before it is
 * fired at. The index is looked up again in the current list at launch.
 */
#include "weapons/RocketLerpToTarget.h"

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/LevelManager.h"
#include "weapons/RocketLauncherKit.h"

void RocketLerpToTarget::reflect(engine::Reflector& r) {
    r.field("bulletSpeed", bulletSpeed);
    r.field("nextFireDelay", nextFireDelay);
}

void RocketLerpToTarget::onStart() { startSequence(LaunchCycle()); }

bool RocketLerpToTarget::InstantiateBullet() {
    if (LevelManager::Instance == nullptr) return false;
    const auto& enemies = LevelManager::Instance->currentLevel.EnemyAeroplanesList;
    if (randomEnemy < 0 || static_cast<size_t>(randomEnemy) >= enemies.size()) return false;
    engine::SceneObject* enemy = enemies[static_cast<size_t>(randomEnemy)].get();
    if (enemy == nullptr) return false;
    // The launch result is not passed on: true means that the enemy was there, so a failed launch
    // does not end the chain.
    missile_kit::launch(transform().position(), *enemy, bulletSpeed);
    return true;
}

engine::Sequence RocketLerpToTarget::LaunchCycle() {
    co_await engine::wait(nextFireDelay);
    if (!InstantiateBullet()) co_return;
    // The new cycle begins with its own wait, so the pick made below is in place before it fires.
    startSequence(LaunchCycle());
    if (LevelManager::Instance == nullptr) co_return;
    const auto& enemies = LevelManager::Instance->currentLevel.EnemyAeroplanesList;
    randomEnemy = engine::random::range(0, static_cast<int>(enemies.size()));
    if (static_cast<size_t>(randomEnemy) < enemies.size() && enemies[static_cast<size_t>(randomEnemy)]) {
        RandomTargetPosition = enemies[static_cast<size_t>(randomEnemy)]->transform().position();
    }
}
