#include "flow/SwipeRotate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "settings/PlayerSettings.h"
#include "weapons/ReloadGun.h"
#include "weapons/ZoomSystem.h"

namespace {

// A clamped angle stored the way the rig's Euler angles read back: 0..360.
float unsignedDegrees(float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; }

AimGunKind kindOf(const ReloadGun* gun) {
    if (gun == nullptr) return AimGunKind::SniperRifle;
    if (gun->isShoulderRocket) return AimGunKind::RocketLauncher;
    return gun->isMachineGun ? AimGunKind::MachineGun : AimGunKind::SniperRifle;
}

// The primary pointer's down went to a control (a button, the fire control), not to the sea.
bool pressedAControl() {
    const auto* events = engine::World::current().findSystem<engine::ui::EventSystem>();
    return events != nullptr && events->pressedObject() != nullptr;
}

bool scopeIsUp() {
    const ZoomSystem* zoom = engine::findFirst<ZoomSystem>();
    return zoom != nullptr && zoom->isReadyToShootBullet;
}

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

void SwipeRotate::onStart() { gunKind_ = static_cast<int>(kindOf(object().getInChildren<ReloadGun>(true))); }

void SwipeRotate::onUpdate() {
    const float seconds = engine::time::deltaTime();
    const glm::vec2 moved = dragThisFrame() + stick_.step(StickAim::currentPush(), seconds);
    if (moved == glm::vec2(0.0f)) return;
    // The revive offer stops the game; the view waits with it.
    if (seconds <= 0.0f) return;
    turnBy(moved);
}

void SwipeRotate::turnBy(glm::vec2 pixels) {
    const PlayerSettings& settings = currentSettings();
    const float step = rotationSpeed * kAimFrameSeconds *
                       settings.aimMultiplier(static_cast<AimGunKind>(gunKind_), scopeIsUp());
    const glm::vec2 turn{settings.invertX ? -pixels.x : pixels.x, settings.invertY ? -pixels.y : pixels.y};
    const glm::vec3 angles = transform().localEulerAngles();
    const float pitch = std::clamp(signedDegrees(angles.x - turn.y * step), minRotationX, maxRotationX);
    const float yaw = std::clamp(signedDegrees(angles.y + turn.x * step), minRotationY, maxRotationY);
    transform().setLocalEulerAngles(glm::vec3(unsignedDegrees(pitch), unsignedDegrees(yaw), 0.0f));
}

glm::vec2 SwipeRotate::dragThisFrame() {
    // Frames the world spent paused, this aimer did not see: a press or a release may have come
    // and gone, and the pointer moved with no view to turn.
    const int64_t frame = engine::time::frameCount();
    const bool missedFrames = lastFrame_ >= 0 && frame - lastFrame_ > 1;
    lastFrame_ = frame;
    const engine::input::InputSystem& input = engine::input::inputOf(engine::World::current());
    if (input.pointerDown()) {
        // A drag that starts on a control, a panel or an advert card is the interface's.
        isRotating = !engine::ui::pressBelongsToInterface();
        lastMousePos = input.pointerPosition();
        primaryOnControl_ = input.touchCount() > 0 && pressedAControl();
        aimFinger_ = -1;
    } else if (input.pointerUp()) {
        isRotating = false;
        primaryOnControl_ = false;
        aimFinger_ = -1;
    }
    // A pointer that is not held drags nothing, whatever happened while this aimer did not look.
    if (isRotating && !input.pointerHeld() && !input.pointerDown()) isRotating = false;
    if (!isRotating) return glm::vec2(0.0f);
    if (missedFrames) {
        lastMousePos = input.pointerPosition();
        aimFinger_ = -1;
    }

    const glm::vec2 pointer = input.pointerPosition();
    glm::vec2 moved = pointer - lastMousePos;
    lastMousePos = pointer;
    followSecondFinger(moved);
    return moved;
}

bool SwipeRotate::followSecondFinger(glm::vec2& moved) {
    if (!primaryOnControl_) return false;
    const std::optional<int32_t> primary = engine::input::primaryTouch();
    int found = -1;
    for (int i = 0; i < engine::input::touchCount(); ++i) {
        const engine::input::Touch finger = engine::input::touch(i);
        if (primary && finger.id == *primary) continue;
        if (finger.phase == engine::input::TouchPhase::Ended) continue;
        if (aimFinger_ < 0 || finger.id == aimFinger_) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        aimFinger_ = -1;
        return false;
    }
    const engine::input::Touch finger = engine::input::touch(found);
    // The thumb on the control does not aim while another finger does.
    moved = aimFinger_ == finger.id ? finger.position - aimFingerLast_ : glm::vec2(0.0f);
    aimFinger_ = finger.id;
    aimFingerLast_ = finger.position;
    return true;
}
