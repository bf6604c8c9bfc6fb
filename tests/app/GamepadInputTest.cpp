/*
 * Checks that SDL controller events fed to GamepadInput reach the game's buttons and axes, and
 * that EventInput passes on the loss of window focus. The game's state is read after the test
 * world has stepped, and feed returns whether the event was taken.
 */
#include <gtest/gtest.h>

#include "app/desktop/EventInput.h"
#include "app/desktop/GamepadInput.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

using engine::input::GamepadAxis;
using engine::input::GamepadButton;

// Buttons and axes share the same default pad id, so a test's events all come from one controller.
SDL_Event padButton(Uint32 type, Uint8 button, SDL_JoystickID pad = 3) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = button;
    event.cbutton.which = pad;
    return event;
}

SDL_Event padAxis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    event.caxis.which = pad;
    return event;
}

TEST(GamepadInput, SdlButtonsAndAxesReachTheGameWithSticksCountingUp) {
    engine::test::TestWorld tw;
    GamepadInput pads;
    EXPECT_TRUE(pads.feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START)));
    EXPECT_TRUE(pads.feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)));
    EXPECT_FALSE(pads.feed(padButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE)))
        << "the system's own button is not the game's";
    struct Case {
        Uint8 sdlAxis;
        Sint16 reading;
        GamepadAxis axis;
        float expected;
    };
    // SDL's vertical stick axes grow downward, so their sign flips: -32768 becomes 1.0 and 16384
    // becomes about -0.5. The horizontal axis and the trigger keep their sign.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, GamepadAxis::RightX, 1.0f},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, GamepadAxis::RightY, 1.0f},  // pushed away: up
        {SDL_CONTROLLER_AXIS_LEFTY, 16384, GamepadAxis::LeftY, -0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, GamepadAxis::RightTrigger, 1.0f},
    };
    for (const Case& c : cases) EXPECT_TRUE(pads.feed(padAxis(c.sdlAxis, c.reading)));
    tw.step();
    EXPECT_TRUE(engine::input::gamepadButtonDown(GamepadButton::Start));
    EXPECT_TRUE(engine::input::gamepadButtonHeld(GamepadButton::B));
    // The tolerance covers the uneven ends of the 16-bit range: whether divided by 32767 or 32768,
    // a full push lands within 0.001 of 1.
    for (const Case& c : cases)
        EXPECT_NEAR(engine::input::gamepadAxis(c.axis), c.expected, 1e-3f) << static_cast<int>(c.axis);

    EXPECT_TRUE(pads.feed(padButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)));
    tw.step();
    EXPECT_TRUE(engine::input::gamepadButtonUp(GamepadButton::B));
}

TEST(GamepadInput, TheWindowLosingTheFocusReachesTheGameEvenWithNothingHeld) {
    engine::test::TestWorld tw;
    EventInput input;
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Nothing was pressed beforehand, so the event must count as taken even with no button to
    // release.
    EXPECT_TRUE(input.feed(focusLost));
    tw.step();
    EXPECT_TRUE(engine::input::focusLost()) << "so a mission in play pauses";
}

}  // namespace
}  // namespace app
