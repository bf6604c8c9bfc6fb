/*
 * Runs a rocket thrower's repeating cycle of waiting for the camera, choosing a base, aiming and
 * launching. A single sequence, fireCycle, holds the loop, and the result of Shoot tells it
 * whether to go on. Shoot deals the damage itself at launch, so the hit does not wait for the
 * rocket's flight.
 */
#include "enemies/ThrowRocket.h"

#include <string>

#include "enemies/EnemyHits.h"
#include "enemies/EnemySpawn.h"
#include "enemies/LevelTargets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "feedback/ThreatMarks.h"
#include "flow/LevelInfo.h"

namespace {

constexpr const char* kName = "ThrowRocket";

}  // namespace

void ThrowRocket::reflect(engine::Reflector& r) {
    r.field("bulletPrefab", bulletPrefab);
    r.field("firePoint", firePoint);
    r.field("minDelay", minDelay);
    r.field("maxDelay", maxDelay);
    r.field("speed", speed);
    r.field("shouldLookBeforeShoot", shouldLookBeforeShoot);
}

void ThrowRocket::onStart() { startSequence(fireCycle()); }

// Without a main camera the answer is false, so the thrower waits instead of failing. The limit
// itself is outside: at exactly 2100 units it does not fire.
bool ThrowRocket::cameraInRange() const {
    const engine::Camera* camera = engine::Camera::main();
    return camera != nullptr && glm::length(camera->transform().position() - transform().position()) < kRange;
}

engine::Sequence ThrowRocket::fireCycle() {
    for (;;) {
        // Range is checked only here; a camera that moves away during the aiming pause does not
        // cancel the shot.
        co_await engine::until([this] { return cameraInRange(); });
        LevelInfo* level = CurrentLevelFor(kName);
        engine::SceneObject* base = level != nullptr ? RandomPlayerBase(*level) : nullptr;
        if (base == nullptr) co_return;
        const float pause = engine::random::range(minDelay, maxDelay);
        // The position is copied before the wait, because the base may be destroyed during the
        // pause.
        const glm::vec3 target = base->transform().position();
        // The turn lasts exactly as long as the pause, so it ends as the rocket leaves. A target
        // at the world origin skips the turn but is still fired at.
        if (shouldLookBeforeShoot && target != glm::vec3(0.0f))
            engine::tween::lookAt(transform(), target, pause);
        co_await engine::wait(pause);
        if (!Shoot(target)) co_return;
    }
}

bool ThrowRocket::Shoot(glm::vec3 targetPosition) {
    LevelInfo* level = CurrentLevelFor(kName);
    if (level == nullptr) return false;
    // Read afresh, as bases may have fallen since the cycle chose its target.
    const std::vector<engine::SceneObject*> bases = LiveObjects(level->PlayerBaseList);
    if (bases.empty()) return false;
    std::vector<engine::Transform*> launchers;
    for (const auto& point : firePoint) {
        // Unset references are dropped first, so the random pick below cannot land on an empty
        // one.
        if (point) launchers.push_back(point.get());
    }
    if (launchers.empty()) {
        engine::log::error(object().path() +
                           ": ThrowRocket.firePoint lists no launch point, so the thrower cannot fire; add "
                           "one in the scene");
        return false;
    }
    // The upper bound is exclusive: three launchers give index 0, 1 or 2.
    engine::Transform* launcher =
        launchers[static_cast<size_t>(engine::random::range(0, static_cast<int>(launchers.size())))];
    engine::SceneObject* rocket =
        SpawnFromTemplate(bulletPrefab, launcher->position(), launcher->rotation(), *this, "bulletPrefab");
    if (rocket != nullptr) {
        // Turned before the push, because the force follows the rocket's own forward axis.
        rocket->transform().lookAt(targetPosition);
        if (auto* body = rocket->get<engine::Rigidbody>()) {
            body->addForce(rocket->transform().forward() * speed);
        } else {
            engine::log::warning("WARNING: the rocket " + bulletPrefab.name +
                                 " has no Rigidbody, so it does not fly");
        }
    }
    // The launch itself scores the hit, on the first listed base.
    HurtBase(*bases.front());
    MarkAttacker(object());
    // Also reached when no rocket could be created, so a failed spawn does not end the cycle.
    return true;
}
