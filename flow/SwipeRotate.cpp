#include "flow/SwipeRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace {

// A clamped angle stored the way the rig's Euler angles read back: 0..360.
float unsignedDegrees(float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; }

}  // namespace

void SwipeRotate::reflect(engine::Reflector& r) {
    r.field("rotationSpeed", rotationSpeed);
    r.field("maxRotationX", maxRotationX);
    r.field("minRotationX", minRotationX);
    r.field("maxRotationY", maxRotationY);
    r.field("minRotationY", minRotationY);
}

float SwipeRotate::signedDegrees(float degrees) {
    const float wrapped = degrees < 0.0f ? degrees + 360.0f : std::fmod(degrees, 360.0f);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

void SwipeRotate::onUpdate() {
    if (engine::input::pointerDown()) {
        isRotating = true;
        lastMousePos = engine::input::pointerPosition();
    } else if (engine::input::pointerUp()) {
        isRotating = false;
    }
    if (!isRotating) return;

    const glm::vec2 pointer = engine::input::pointerPosition();
    const glm::vec2 moved = pointer - lastMousePos;
    lastMousePos = pointer;

    const float step = rotationSpeed * engine::time::deltaTime();
    const glm::vec3 angles = transform().localEulerAngles();
    const float pitch = std::clamp(signedDegrees(angles.x - moved.y * step), minRotationX, maxRotationX);
    const float yaw = std::clamp(signedDegrees(angles.y + moved.x * step), minRotationY, maxRotationY);
    transform().setLocalEulerAngles(glm::vec3(unsignedDegrees(pitch), unsignedDegrees(yaw), 0.0f));
}
