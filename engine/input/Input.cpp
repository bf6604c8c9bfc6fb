/*
 * Answers game code's input questions from the input system of the current world. Each call looks
 * that world up anew and forwards one read, so nothing is cached here and callers must run with
 * the right world current. Latched answers hold still for the frame, because host events wait in
 * queues until the next latch; screenSize() can change in between.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine::input {

namespace {

InputSystem& current() { return inputOf(World::current()); }

}  // namespace

glm::vec2 pointerPosition() { return current().pointerPosition(); }
bool pointerDown() { return current().pointerDown(); }
bool pointerUp() { return current().pointerUp(); }
bool pointerHeld() { return current().pointerHeld(); }
bool secondaryPointerDown() { return current().secondaryPointerDown(); }
bool secondaryPointerUp() { return current().secondaryPointerUp(); }
bool secondaryPointerHeld() { return current().secondaryPointerHeld(); }
int touchCount() { return current().touchCount(); }
// An index outside 0 to touchCount() - 1 logs a warning and yields a default Touch.
Touch touch(int index) { return current().touch(index); }
bool keyDown(Key key) { return current().keyDown(key); }
bool debugKeyDown(Key key) { return current().debugKeyDown(key); }
bool keyUp(Key key) { return current().keyUp(key); }
bool keyHeld(Key key) { return current().keyHeld(key); }
float wheel() { return current().wheel(); }
glm::vec2 screenSize() { return current().screenSize(); }
std::optional<int32_t> primaryTouch() { return current().primaryTouch(); }
bool gamepadButtonDown(GamepadButton button) { return current().gamepads().buttonDown(button); }
bool gamepadButtonUp(GamepadButton button) { return current().gamepads().buttonUp(button); }
bool gamepadButtonHeld(GamepadButton button) { return current().gamepads().buttonHeld(button); }
float gamepadAxis(GamepadAxis axis) { return current().gamepads().axis(axis); }
int gamepadCount() { return current().gamepads().connectedCount(); }
bool focusLost() { return current().focusLost(); }
Device lastDevice() { return current().lastDevice(); }

}  // namespace engine::input
