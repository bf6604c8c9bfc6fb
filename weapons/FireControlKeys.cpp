#include "weapons/FireControlKeys.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

void FireControlKeys::onUpdate() {
    const bool wasHeld = heldByTrigger_ || heldBySpace_;
    const float trigger = engine::input::gamepadAxis(engine::input::GamepadAxis::RightTrigger);
    if (trigger >= kPullAt) heldByTrigger_ = true;
    if (trigger < kLetGoAt) heldByTrigger_ = false;
    if (engine::input::keyDown(engine::input::Key::Space)) heldBySpace_ = true;
    if (!engine::input::keyHeld(engine::input::Key::Space)) heldBySpace_ = false;
    const bool held = heldByTrigger_ || heldBySpace_;
    if (held == wasHeld) return;
    for (engine::PointerEvents* events : object().getAll<engine::PointerEvents>()) {
        if (!events->isActiveAndEnabled()) continue;
        if (held) {
            events->pointerDown();
        } else {
            events->pointerUp();
        }
    }
}

void FireControlKeys::onDisable() {
    heldByTrigger_ = false;
    heldBySpace_ = false;
}
