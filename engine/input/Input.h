#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

// What the player does this frame, for game code: the current world's latched input.
// Positions are window pixels from the bottom left. The mouse is the primary pointer on
// desktops; the first finger is the primary pointer on phones.
namespace engine::input {

// Where the primary pointer is.
glm::vec2 pointerPosition();
// The primary pointer went down this frame.
bool pointerDown();
// The primary pointer went up this frame.
bool pointerUp();
// The primary pointer is down now (after this frame's events).
bool pointerHeld();

// The secondary pointer button (the right mouse button): went down this frame / went up this
// frame / is down now. Phones have none, so these stay false there.
bool secondaryPointerDown();
bool secondaryPointerUp();
bool secondaryPointerHeld();

// Fingers on the screen this frame, including those that lifted this frame.
int touchCount();
// The i-th finger, in the order they touched.
Touch touch(int index);

// The key went down this frame / went up this frame / is down now.
bool keyDown(Key key);
bool keyUp(Key key);
bool keyHeld(Key key);
// A developer key went down this frame: always false unless the host switched developer keys on,
// so a stray key press never changes a player's game.
bool debugKeyDown(Key key);

// Wheel steps turned this frame; positive away from the player.
float wheel();

// The finger that drives the primary pointer, if a finger does.
std::optional<int32_t> primaryTouch();

// Gamepad buttons of any connected pad: down this frame / up this frame / held now.
bool gamepadButtonDown(GamepadButton button);
bool gamepadButtonUp(GamepadButton button);
bool gamepadButtonHeld(GamepadButton button);
// The axis of the pad that pushes it furthest (sticks -1..1, triggers 0..1); 0 without a pad.
float gamepadAxis(GamepadAxis axis);
int gamepadCount();

// The device the player used last.
Device lastDevice();

// The window lost the focus this frame (the player switched to another window).
bool focusLost();

// The window's size in pixels (1920x1080 until the host says otherwise).
glm::vec2 screenSize();

}  // namespace engine::input
