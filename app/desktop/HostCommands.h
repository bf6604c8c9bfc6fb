#pragma once

#include <SDL.h>

namespace app {

// What the desktop host itself does on an event, besides passing it to the game.
enum class HostCommand { None, Quit, ToggleFullscreen, Screenshot, ToggleMute };

// The host's command for an event: closing the window or Escape quits, F11 or Alt+Enter
// switches fullscreen, F12 takes a screenshot, M mutes. Held keys repeating do nothing.
HostCommand hostCommandOf(const SDL_Event& event);

}  // namespace app
