/*
 * Free functions that pass what the player did to the input system of whichever world is current.
 * They hold no state and check nothing themselves; validation and queueing happen in InputSystem.
 */
#include "engine/input/Feed.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

namespace {

// Looked up on each call, so a change of current world takes effect with the next event.
InputSystem& current() { return inputOf(World::current()); }

}  // namespace

void movePointer(glm::vec2 position) { current().movePointer(position); }
void pressPointer(glm::vec2 position) { current().pressPointer(position); }
void releasePointer() { current().releasePointer(); }
void pressSecondaryPointer() { current().pressSecondaryPointer(); }
void releaseSecondaryPointer() { current().releaseSecondaryPointer(); }
// The press has to come first: a release is ignored while the pointer is up. Latched together,
// they read as down and up in one frame, with held false.
void tap(glm::vec2 position) {
    current().pressPointer(position);
    current().releasePointer();
}
void touch(int32_t id, glm::vec2 position, TouchPhase phase) { current().touch(id, position, phase); }
void pressKey(Key key) { current().pressKey(key); }
void releaseKey(Key key) { current().releaseKey(key); }
void scrollWheel(float delta) { current().scrollWheel(delta); }
void setScreenSize(glm::vec2 pixels) { current().setScreenSize(pixels); }
void connectGamepad(int32_t pad) { current().connectGamepad(pad); }
void disconnectGamepad(int32_t pad) { current().disconnectGamepad(pad); }
void pressGamepadButton(int32_t pad, GamepadButton button) { current().pressGamepadButton(pad, button); }
void releaseGamepadButton(int32_t pad, GamepadButton button) { current().releaseGamepadButton(pad, button); }
void moveGamepadAxis(int32_t pad, GamepadAxis axis, float value) {
    current().moveGamepadAxis(pad, axis, value);
}
void loseFocus() { current().loseFocus(); }

}  // namespace engine::input
