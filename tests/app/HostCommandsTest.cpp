/*
 * Checks the mapping from one SDL event to one host command. hostCommandOf gets the event alone,
 * so each case stands by itself, and None is expected for events the host leaves to others.
 */
#include <gtest/gtest.h>

#include "app/desktop/HostCommands.h"

namespace app {
namespace {

SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

TEST(HostCommands, KeysAndWindowEventsGiveTheHostsCommands) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A copy of the Escape press with just the type changed.
    SDL_Event keyUp = keyDown(SDLK_ESCAPE);
    keyUp.type = SDL_KEYUP;
    struct Case {
        const char* what;
        SDL_Event event;
        HostCommand command;
    };
    // A quit request and a closed window give different commands, Quit and AskToQuit. F11 and M
    // count on the first press only, since the repeats of a held key would flip the setting back
    // and forth. Shift leaves M working while Ctrl does not.
    const Case cases[] = {
        {"quit request", quit, HostCommand::Quit},
        {"window closed", windowEvent(SDL_WINDOWEVENT_CLOSE), HostCommand::AskToQuit},
        {"window resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), HostCommand::None},
        // Escape is the game's: it pauses a mission and asks before quitting.
        {"Escape", keyDown(SDLK_ESCAPE), HostCommand::None},
        {"Escape let go", keyUp, HostCommand::None},
        {"F11", keyDown(SDLK_F11), HostCommand::ToggleFullscreen},
        {"Alt+Enter", keyDown(SDLK_RETURN, KMOD_LALT), HostCommand::ToggleFullscreen},
        {"Enter alone", keyDown(SDLK_RETURN), HostCommand::None},
        {"F11 held down", keyDown(SDLK_F11, KMOD_NONE, 1), HostCommand::None},
        {"F12", keyDown(SDLK_F12), HostCommand::Screenshot},
        {"M", keyDown(SDLK_m), HostCommand::ToggleMute},
        {"Shift+M", keyDown(SDLK_m, KMOD_LSHIFT), HostCommand::ToggleMute},
        {"Ctrl+M", keyDown(SDLK_m, KMOD_LCTRL), HostCommand::None},
        {"M held down", keyDown(SDLK_m, KMOD_NONE, 1), HostCommand::None},
        {"Space", keyDown(SDLK_SPACE), HostCommand::None},
    };
    for (const Case& c : cases) EXPECT_EQ(hostCommandOf(c.event), c.command) << c.what;
}

}  // namespace
}  // namespace app
