#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

// How the host, the autopilot and tests tell the current world what the player did.
// Events queue up and take effect together at the start of the next frame.
// Positions are window pixels from the bottom left (a host whose window system counts from
// the top flips y: height - y).
namespace engine::input {

// The mouse moved to a position.
void movePointer(glm::vec2 position);
// The primary button went down at a position.
void pressPointer(glm::vec2 position);
// The primary button came up where the pointer is.
void releasePointer();
// The secondary button (the right mouse button) went down / came up where the pointer is.
void pressSecondaryPointer();
void releaseSecondaryPointer();
// A press and release at a position, both read in the next frame.
void tap(glm::vec2 position);

// A finger began, moved or lifted (Stationary is taken as Moved).
void touch(int32_t id, glm::vec2 position, TouchPhase phase);

void pressKey(Key key);
void releaseKey(Key key);

// Wheel steps turned; positive away from the player.
void scrollWheel(float delta);

// A gamepad was plugged in or out; a button of it went down or up; an axis moved.
void connectGamepad(int32_t pad);
void disconnectGamepad(int32_t pad);
void pressGamepadButton(int32_t pad, GamepadButton button);
void releaseGamepadButton(int32_t pad, GamepadButton button);
void moveGamepadAxis(int32_t pad, GamepadAxis axis, float value);

// The window lost the keyboard focus.
void loseFocus();

// The window's size in pixels changed; layout follows at once.
void setScreenSize(glm::vec2 pixels);

}  // namespace engine::input
