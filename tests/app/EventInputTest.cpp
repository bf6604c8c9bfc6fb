/*
 * Checks how SDL events become the input the game reads. Two small builders make events, which are
 * fed to an EventInput one by one; its return value tells whether it took the event. The game's
 * side is read through the free functions in engine::input after the test world has stepped, so
 * the checks follow the order feed, step, read. A down or up state is expected in the step after
 * its event, a held state until something lets go.
 */
#include <gtest/gtest.h>

#include "app/desktop/EventInput.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

using engine::input::Key;

// The position is in window units from the top left, as SDL reports it. The default for which is a
// real mouse, not SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat;
    return event;
}

TEST(EventInput, SdlKeyCodesMapToTheGamesKeys) {
    struct Case {
        SDL_Keycode code;
        // Empty for a key the game has no counterpart for: such a code must give no key at all.
        std::optional<Key> key;
    };
    const Case cases[] = {
        {SDLK_a, Key::A},
        {SDLK_m, Key::M},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_9, Key::Digit9},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_F12, Key::F12},
        {SDLK_RALT, Key::RightAlt},
        {SDLK_CAPSLOCK, std::nullopt},
        {SDLK_KP_5, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(keyOf(c.code), c.key) << SDL_GetKeyName(c.code);
}

// A high-DPI window: 640x360 units showing 1280x720 pixels. SDL counts from the top left,
// the game from the bottom left.
class EventInputTest : public ::testing::Test {
protected:
    void SetUp() override { input.setSizes({640, 360}, {1280, 720}); }

    engine::test::TestWorld tw;
    EventInput input;
};

TEST_F(EventInputTest, TheMouseIsThePrimaryPointerInFramebufferPixelsFromTheBottomLeft) {
    EXPECT_TRUE(input.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)));
    EXPECT_TRUE(input.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT)))
        << "the right button is the secondary pointer button";
    EXPECT_FALSE(input.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_MIDDLE)))
        << "the middle button is no pointer button";
    EXPECT_FALSE(input.feed(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)))
        << "the mouse SDL makes from a finger is left to the touches";
    tw.step();
    EXPECT_TRUE(engine::input::pointerDown());
    EXPECT_TRUE(engine::input::secondaryPointerDown());
    // x is 100 * 2 = 200 and y is (360 - 60) * 2 = 600. Had the right button moved the pointer, it
    // would stand at (600, 120).
    EXPECT_EQ(engine::input::pointerPosition(), glm::vec2(200, 600)) << "the right button moves no pointer";

    // No button-up event is fed, so the release of both buttons can come only from the lost focus.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(input.feed(focusLost)) << "a held button is let go when the window loses focus";
    tw.step();
    EXPECT_TRUE(engine::input::pointerUp());
    EXPECT_FALSE(engine::input::pointerHeld());
    EXPECT_TRUE(engine::input::secondaryPointerUp());
    EXPECT_FALSE(engine::input::secondaryPointerHeld());
}

TEST_F(EventInputTest, FingersKeysAndTheWheelReachTheGame) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window from the top left: 0.25 * 1280 = 320
    // and (1 - 0.75) * 720 = 180.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    input.feed(finger);
    input.feed(key(SDL_KEYDOWN, SDLK_SPACE));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.feed(wheel);
    tw.step();
    ASSERT_EQ(engine::input::touchCount(), 1);
    EXPECT_EQ(engine::input::touch(0).id, 7);
    EXPECT_EQ(engine::input::touch(0).position, glm::vec2(320, 180));
    EXPECT_TRUE(engine::input::keyDown(Key::Space));
    EXPECT_FLOAT_EQ(engine::input::wheel(), -2.0f) << "a flipped wheel turns the other way";

    // The key is still down from the step before, so the repeat must leave it held without a
    // second press.
    input.feed(key(SDL_KEYDOWN, SDLK_SPACE, 1));
    tw.step();
    EXPECT_FALSE(engine::input::keyDown(Key::Space)) << "a repeating key is not pressed again";
    EXPECT_TRUE(engine::input::keyHeld(Key::Space));
    input.feed(key(SDL_KEYUP, SDLK_SPACE));
    tw.step();
    EXPECT_TRUE(engine::input::keyUp(Key::Space));
}

}  // namespace
}  // namespace app
