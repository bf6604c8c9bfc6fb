/*
 * Keeps missiles going at enemies through launch cycles that renew themselves: each tries one
 * launch, waits a random pause, starts its successor and then notes a new enemy position. A won
 * level adds up to four more chains to whatever is still running. The chains share one
 * RandomTargetPosition, so a pick made in one chain also decides whether the others may launch.
 */
#include "weapons/PlayerMissileLauncher.h"

#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "weapons/RocketLauncherKit.h"

void PlayerMissileLauncher::reflect(engine::Reflector& r) {
    r.field("minDelay", minDelay);
    r.field("maxDelay", maxDelay);
    r.field("bulletSpeed", bulletSpeed);
    r.field("num", num);
}

void PlayerMissileLauncher::methods(engine::Methods<PlayerMissileLauncher> m) {
    m.add("StartGameplay", &PlayerMissileLauncher::StartGameplay);
    m.add("BunchOfRockets", &PlayerMissileLauncher::BunchOfRockets);
    m.add("InstantiateBullet", &PlayerMissileLauncher::InstantiateBullet);
}

void PlayerMissileLauncher::onStart() { startSequence(startAfterDelay()); }

engine::Sequence PlayerMissileLauncher::startAfterDelay() {
    co_await engine::wait(0.2f);
    StartGameplay();
}

void PlayerMissileLauncher::StartGameplay() { startSequence(LaunchCycle()); }

void PlayerMissileLauncher::onUpdate() {
    // Without the isCalled latch, each frame that finds the level completed would fire another
    // volley.
    if (isCalled || GameManager::instance == nullptr || !GameManager::instance->isLevelCompleted) return;
    isCalled = true;
    BunchOfRockets();
}

void PlayerMissileLauncher::BunchOfRockets() {
    for (int i = 0; i < kVolley; ++i) {
        InstantiateBullet();
        // With no live enemies the pass starts no chain, since there is nothing for it to engage.
        if (missile_kit::liveEnemies().empty()) continue;
        StartGameplay();
        pickNext();
    }
}

engine::Sequence PlayerMissileLauncher::LaunchCycle() {
    const float pause = engine::random::range(minDelay, maxDelay);
    InstantiateBullet();
    co_await engine::wait(pause);
    // Asked again after the pause, because the last enemy may have died during it. The chain then
    // ends and does not resume if enemies appear later.
    if (missile_kit::liveEnemies().empty()) co_return;
    StartGameplay();
    pickNext();
}

bool PlayerMissileLauncher::pickNext() {
    const std::vector<engine::Ref<engine::SceneObject>> enemies = missile_kit::liveEnemies();
    if (enemies.empty()) return false;
    randomEnemy = engine::random::range(0, static_cast<int>(enemies.size()));
    targetObjects = enemies[static_cast<size_t>(randomEnemy)];
    RandomTargetPosition = targetObjects->transform().position();
    return true;
}

void PlayerMissileLauncher::InstantiateBullet() {
    const glm::vec3 here = transform().position();
    // Measures to the position pickNext stored, which is the world origin until the first pick,
    // and not to the enemy drawn below. With num at 50, a stored position 40 units away stops the
    // launch even if another enemy stands at 80.
    if (glm::distance(RandomTargetPosition, here) <= num) return;
    std::vector<engine::Ref<engine::SceneObject>> far;
    for (const auto& enemy : missile_kit::liveEnemies()) {
        if (glm::distance(enemy->transform().position(), here) > num) far.push_back(enemy);
    }
    if (far.empty()) return;
    engine::Ref<engine::SceneObject> enemy =
        far[static_cast<size_t>(engine::random::range(0, static_cast<int>(far.size())))];
    engine::Ref<PlayerMissileLauncher> self = this;
    engine::tween::lookAt(transform(), enemy->transform().position(), kTurnSeconds).onComplete([self, enemy] {
        // The turn takes kTurnSeconds, and the launcher or the enemy can be gone by its end; then
        // no missile leaves.
        if (!self || !enemy) return;
        missile_kit::launch(self->transform().position(), *enemy, self->bulletSpeed);
    });
}
