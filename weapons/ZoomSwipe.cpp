/*
 * Eases an object's local pitch and yaw toward target_ while the ZoomSystem beside it reports the
 * pointer held. onStart finds that component and takes the starting pose as the target, so holding
 * alone turns nothing. The calculation uses signed angles, which suit limits on both sides of
 * zero, and the result is written back in the 0 to 360 form.
 */
#include "weapons/ZoomSwipe.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "flow/SwipeRotate.h"
#include "weapons/ZoomSystem.h"

namespace {

// A clamped angle stored the way Euler angles read back: 0..360.
float unsignedDegrees(float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; }

}  // namespace

void ZoomSwipe::reflect(engine::Reflector& r) {
    r.field("rotationSpeed", rotationSpeed);
    r.field("maxRotationX", maxRotationX);
    r.field("minRotationX", minRotationX);
    r.field("maxRotationY", maxRotationY);
    r.field("minRotationY", minRotationY);
    r.field("smoothFactor", smoothFactor);
    r.field("swipeMagnitudeThreshold", swipeMagnitudeThreshold);
    r.field("minSwipeSpeed", minSwipeSpeed);
}

void ZoomSwipe::onStart() {
    zoomSystem_ = get<ZoomSystem>();
    if (!zoomSystem_) {
        engine::log::warning("WARNING: ZoomSwipe on " + object().path() +
                             " has no ZoomSystem beside it to follow; put it on the fire button");
    }
    const glm::vec3 angles = transform().localEulerAngles();
    target_ = {SwipeRotate::signedDegrees(angles.x), SwipeRotate::signedDegrees(angles.y)};
}

void ZoomSwipe::onUpdate() {
    // Letting go stops the easing where it is; target_ is kept for the next hold.
    if (!zoomSystem_ || !zoomSystem_->isPointerDown) {
        isRotating = false;
        return;
    }
    isRotating = true;
    // The reference is taken again in every held frame (see the class comment).
    lastMousePos = engine::input::pointerPosition();
    const glm::vec2 moved = engine::input::pointerPosition() - lastMousePos;
    const float dt = engine::time::deltaTime();
    // A frame without elapsed time moves nothing, and the speed test below divides by dt.
    if (dt <= 0.0f) return;

    const float distance = glm::length(moved);
    if (distance >= swipeMagnitudeThreshold && distance / dt >= minSwipeSpeed) {
        const float step = rotationSpeed * dt;
        target_.x =
            std::clamp(SwipeRotate::signedDegrees(target_.x - moved.y * step), minRotationX, maxRotationX);
        target_.y =
            std::clamp(SwipeRotate::signedDegrees(target_.y + moved.x * step), minRotationY, maxRotationY);
    }
    const glm::vec3 angles = transform().localEulerAngles();
    const glm::vec2 now{SwipeRotate::signedDegrees(angles.x), SwipeRotate::signedDegrees(angles.y)};
    // Covers a share of the remaining gap: a factor of 5 at 0.02 s gives 0.1, so a gap of 10
    // degrees shrinks to 9. The cap of 1 keeps a long frame from overshooting.
    const glm::vec2 eased = now + (target_ - now) * std::min(1.0f, smoothFactor * dt);
    if (eased == now) return;
    // An angle of -10 degrees is written as 350, and roll is reset to 0.
    transform().setLocalEulerAngles(glm::vec3(unsignedDegrees(eased.x), unsignedDegrees(eased.y), 0.0f));
}
