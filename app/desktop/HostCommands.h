#pragma once

#include <SDL.h>

namespace app {

// What the desktop host itself does on an event, besides passing it to the game.
enum class HostCommand { None, Quit, AskToQuit, ToggleFullscreen, Screenshot, ToggleMute, KeepReplay };

// The host's command for an event: a quit request from the system (a signal, logging out)
// quits, the window's close button asks the player first (Escape is the game's own: pause),
// F11 or Alt+Enter switches fullscreen, F12 takes a screenshot, F9 keeps the session as a replay, M mutes.
// Held keys repeating do nothing.
HostCommand hostCommandOf(const SDL_Event& event);

}  // namespace app
