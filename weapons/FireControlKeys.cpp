/*
 * Merges the trigger and the Space key into one held state and passes its changes on to the
 * enabled pointer event components of the same object.
 */
#include "weapons/FireControlKeys.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEvents.h"

void FireControlKeys::onUpdate() {
    const bool wasHeld = heldByTrigger_ || heldBySpace_;
    // Read every frame: the world's input is looked up once.
    const engine::input::InputSystem& input = engine::input::inputOf(engine::World::current());
    const float trigger = input.gamepads().axis(engine::input::GamepadAxis::RightTrigger);
    // Between the two limits the state stays as it was: a pull to 0.4 does not press, but a
    // trigger eased from 0.6 to 0.4 is still held.
    if (trigger >= kPullAt) heldByTrigger_ = true;
    if (trigger < kLetGoAt) heldByTrigger_ = false;
    if (input.keyDown(engine::input::Key::Space)) heldBySpace_ = true;
    if (!input.keyHeld(engine::input::Key::Space)) heldBySpace_ = false;
    const bool held = heldByTrigger_ || heldBySpace_;
    // Compares the merged state, so pressing Space while the trigger is held sends no second
    // press, and the release waits until both are let go.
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
