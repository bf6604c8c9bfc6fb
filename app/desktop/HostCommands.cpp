#include "app/desktop/HostCommands.h"

#include "engine/render/Window.h"

namespace app {

HostCommand hostCommandOf(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return HostCommand::Quit;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
        return HostCommand::AskToQuit;
    if (engine::render::isFullscreenToggleKey(event)) return HostCommand::ToggleFullscreen;
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return HostCommand::None;
    // With Ctrl or Alt held the key belongs to a shortcut of the desktop, not to the host.
    const bool plain = (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    switch (event.key.keysym.sym) {
        case SDLK_F12: return HostCommand::Screenshot;
        case SDLK_F9: return HostCommand::KeepReplay;
        case SDLK_m: return plain ? HostCommand::ToggleMute : HostCommand::None;
        default: return HostCommand::None;
    }
}

}  // namespace app
