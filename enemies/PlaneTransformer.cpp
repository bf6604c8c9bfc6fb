/*
 * Moves an object forward each frame and, depending on its flags, times its removal, runs a slow
 * phase or pulls it toward its parent's origin. StartRotation only sets the flag and the start
 * time; onUpdate then calls RotateHelicopter until the phase ends. The phase works by overwriting
 * planeMoverSpeed, so the speed set before it is not restored.
 */
#include "enemies/PlaneTransformer.h"

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"

namespace {

constexpr float kPlayerBulletLifetime = 3.0f;  // seconds
constexpr float kDestroyableLifetime = 1.2f;   // seconds
constexpr float kPullHomeDuration = 5.0f;      // seconds

}  // namespace

void PlaneTransformer::reflect(engine::Reflector& r) {
    r.field("planeMoverSpeed", planeMoverSpeed);
    r.field("canTransform", canTransform);
    r.field("isPlayerBullet", isPlayerBullet);
    r.field("isDestroyable", isDestroyable);
    r.field("rotationDuration", rotationDuration);
    r.field("shouldRotate", shouldRotate);
    r.field("rotateStartTime", rotateStartTime);
    r.field("fireEffect", fireEffect);
}

void PlaneTransformer::methods(engine::Methods<PlaneTransformer> m) {
    m.add("StartRotation", &PlaneTransformer::StartRotation);
    m.add("RotateHelicopter", &PlaneTransformer::RotateHelicopter);
    m.add("MoveToZeroPosition", &PlaneTransformer::MoveToZeroPosition);
}

void PlaneTransformer::onStart() {
    // Both flags are read once, so they must be set before the first frame. With both set, the 1.2
    // s removal falls due first.
    if (isPlayerBullet) engine::destroy(object(), kPlayerBulletLifetime);
    if (isDestroyable) engine::destroy(object(), kDestroyableLifetime);
}

void PlaneTransformer::onUpdate() {
    // Scaled by frame time: 25 units per second over a 0.02 s frame moves 0.5 units. A speed
    // changed by the slow phase below counts from the next frame.
    if (canTransform) transform().translate({0.0f, 0.0f, planeMoverSpeed * engine::time::deltaTime()});
    if (shouldRotate) RotateHelicopter();
    if (isPlayerBullet) MoveToZeroPosition();
}

void PlaneTransformer::StartRotation() {
    shouldRotate = true;
    // Calling this again during the phase restarts its full duration.
    rotateStartTime = static_cast<float>(engine::time::now());
}

void PlaneTransformer::RotateHelicopter() {
    const float elapsed = static_cast<float>(engine::time::now()) - rotateStartTime;
    // With a start at 10 s and a duration of 2 s, 11.5 s gives 0.75 and stays slow; 12 s gives 1
    // and ends the phase.
    if (elapsed / rotationDuration < 1.0f) {
        planeMoverSpeed = kSlowPhaseSpeed;
        return;
    }
    shouldRotate = false;
    planeMoverSpeed = kAfterSlowPhaseSpeed;
}

void PlaneTransformer::MoveToZeroPosition() {
    // Called every frame: a fresh pull replaces the last one, which the new one would
    // overwrite anyway, so only one pull tween is ever alive per bullet.
    if (pullHome_.isActive()) pullHome_.kill();
    pullHome_ = engine::tween::moveLocal(transform(), glm::vec3(0.0f), kPullHomeDuration);
}
