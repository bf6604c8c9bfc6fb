/*
 * Runs the turret as one coroutine that repeats wait, choose, pause, aim and shoot. onStart and
 * onEnable both enter through startCycle, and onDisable stops the running sequence. Once finished_
 * is set, by a missing fire point or an empty enemy list, startCycle does nothing more. The aim
 * passes from fireCycle to Shoot through targetPosition.
 */
#include "enemies/AutoMachineGuns.h"

#include <limits>

#include "enemies/EnemySpawn.h"
#include "enemies/LevelTargets.h"
#include "enemies/PlaneTransformer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "flow/LevelInfo.h"

namespace {

constexpr const char* kName = "AutoMachineGuns";
constexpr float kAimPause = 0.18f;      // seconds between choosing and aiming
constexpr float kTurnDuration = 0.16f;  // seconds to turn the barrel

// Linear search over straight-line distances. Starting from infinity lets the first enemy win the
// first comparison; an empty list gives nullptr.
engine::SceneObject* NearestTo(const glm::vec3& from, const std::vector<engine::SceneObject*>& enemies) {
    engine::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::SceneObject* enemy : enemies) {
        const float distance = glm::length(enemy->transform().position() - from);
        // Strictly nearer only: the first of equals in list order keeps the aim.
        if (distance < best) {
            best = distance;
            nearest = enemy;
        }
    }
    return nearest;
}

}  // namespace

void AutoMachineGuns::reflect(engine::Reflector& r) {
    r.field("bulletPrefab", bulletPrefab);
    r.field("firePoint", firePoint);
    r.field("minDelay", minDelay);
    r.field("maxDelay", maxDelay);
    r.field("shootClosest", shootClosest);
    r.field("targetPosition", targetPosition);
    r.field("closestEnemy", closestEnemy);
}

void AutoMachineGuns::methods(engine::Methods<AutoMachineGuns> m) { m.add("Shoot", &AutoMachineGuns::Shoot); }

void AutoMachineGuns::onStart() {
    started_ = true;
    startCycle();
}

// The stopped sequence is not resumed: switching back on begins a new cycle with a fresh random
// wait.
void AutoMachineGuns::onEnable() {
    // Before the first frame onStart starts the cycle.
    if (started_) startCycle();
}

void AutoMachineGuns::onDisable() { stopAllSequences(); }

void AutoMachineGuns::startCycle() {
    if (finished_) return;
    if (!firePoint) {
        engine::log::error(object().path() +
                           ": AutoMachineGuns.firePoint is not set, so the turret cannot fire; "
                           "set the barrel's transform in the scene");
        // Marks the turret as done, so the error is logged once and not at each later enable.
        finished_ = true;
        return;
    }
    startSequence(fireCycle());
}

engine::Sequence AutoMachineGuns::fireCycle() {
    for (;;) {
        co_await engine::wait(engine::random::range(minDelay, maxDelay));
        LevelInfo* level = CurrentLevelFor(kName);
        // Having no current level counts as having no enemies, which also ends the cycle for good.
        const std::vector<engine::SceneObject*> enemies =
            level != nullptr ? LiveObjects(level->EnemyAeroplanesList) : std::vector<engine::SceneObject*>{};
        if (enemies.empty()) {
            finished_ = true;
            co_return;
        }
        // The random index is valid only while the integer range leaves out its upper bound: with
        // 3 enemies it has to be 0, 1 or 2.
        closestEnemy =
            shootClosest
                ? NearestTo(transform().position(), enemies)
                : enemies[static_cast<size_t>(engine::random::range(0, static_cast<int>(enemies.size())))];
        co_await engine::wait(kAimPause);
        // An enemy gone in the meantime leaves the aim where it was.
        if (closestEnemy && firePoint) {
            targetPosition = closestEnemy->transform().position();
            // The turn runs on by itself for kTurnDuration while Shoot follows at once, so the
            // barrel is still turning when the bullet is created.
            engine::tween::lookAt(*firePoint, targetPosition, kTurnDuration);
        }
        Shoot();
    }
}

void AutoMachineGuns::Shoot() {
    if (!firePoint) {
        engine::log::error(object().path() +
                           ": AutoMachineGuns.firePoint is not set, so the turret cannot fire");
        return;
    }
    engine::SceneObject* bullet =
        SpawnFromTemplate(bulletPrefab, firePoint->position(), firePoint->rotation(), *this, "bulletPrefab");
    if (bullet == nullptr) return;
    bullet->transform().setLocalScale(glm::vec3(1.0f));
    if (auto* mover = bullet->get<PlaneTransformer>()) {
        mover->canTransform = true;
    } else {
        engine::log::warning("WARNING: the turret bullet " + bulletPrefab.name +
                             " has no PlaneTransformer, so it does not fly");
    }
    // The bullet was created with the barrel's rotation, which may lag behind the aim, so it is
    // pointed at the target on its own.
    bullet->transform().lookAt(targetPosition);
}
