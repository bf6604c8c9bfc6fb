/*
 * Checks that gamepad events sent through the feed are queued, become readable at the next world
 * step, and merge several pads into one reading. Each test makes its own world, feeds events by
 * pad id and steps before it reads the state. Down and up flags last one frame, while held buttons
 * and axis values stay until a new event or an unplugged pad changes them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/Feed.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace engine::input {
namespace {

// The three flags of a button in one frame. The defaulted comparison lets a test check them
// together.
struct ButtonFrame {
    bool down, up, held;
    friend bool operator==(const ButtonFrame&, const ButtonFrame&) = default;
};

ButtonFrame buttonNow(GamepadButton b) {
    return {gamepadButtonDown(b), gamepadButtonUp(b), gamepadButtonHeld(b)};
}

TEST(Gamepad, ButtonsReadDownForOneFrameAndATapWithinAFrameReadsDownAndUp) {
    test::TestWorld tw;
    connectGamepad(7);
    tw.step();
    EXPECT_EQ(gamepadCount(), 1);
    pressGamepadButton(7, GamepadButton::Start);
    EXPECT_EQ(buttonNow(GamepadButton::Start), (ButtonFrame{false, false, false})) << "queued, not latched";
    tw.step();
    EXPECT_EQ(buttonNow(GamepadButton::Start), (ButtonFrame{true, false, true}));
    tw.step();
    EXPECT_EQ(buttonNow(GamepadButton::Start), (ButtonFrame{false, false, true}));
    releaseGamepadButton(7, GamepadButton::Start);
    tw.step();
    EXPECT_EQ(buttonNow(GamepadButton::Start), (ButtonFrame{false, true, false}));

    pressGamepadButton(7, GamepadButton::A);
    // Both events fall between two steps, so neither may swallow the other: down and up are both
    // true, and held is false because the release came last.
    releaseGamepadButton(7, GamepadButton::A);
    tw.step();
    EXPECT_EQ(buttonNow(GamepadButton::A), (ButtonFrame{true, true, false}));
    EXPECT_EQ(lastDevice(), Device::Gamepad);
}

TEST(Gamepad, UnpluggingAPadLetsGoOfWhatItHeldWhileAnotherPadKeepsItsOwn) {
    test::TestWorld tw;
    connectGamepad(1);
    connectGamepad(2);
    pressGamepadButton(1, GamepadButton::B);
    pressGamepadButton(2, GamepadButton::B);
    pressGamepadButton(1, GamepadButton::X);
    moveGamepadAxis(1, GamepadAxis::RightTrigger, 0.9f);
    tw.step();
    disconnectGamepad(1);
    tw.step();
    EXPECT_EQ(gamepadCount(), 1);
    EXPECT_EQ(buttonNow(GamepadButton::X), (ButtonFrame{false, true, false}))
        << "the unplugged pad's button comes up";
    EXPECT_TRUE(gamepadButtonHeld(GamepadButton::B)) << "the other pad still holds its B";
    // Pad 1 alone had moved the trigger, so with it gone the axis falls back to zero instead of
    // sticking at 0.9.
    EXPECT_EQ(gamepadAxis(GamepadAxis::RightTrigger), 0.0f);
    // A pad that speaks before it was announced is there all the same (plugged in mid-game).
    pressGamepadButton(3, GamepadButton::Y);
    tw.step();
    // Pads 2 and 3 remain, since pad 1 was unplugged.
    EXPECT_EQ(gamepadCount(), 2);
    EXPECT_TRUE(gamepadButtonDown(GamepadButton::Y));
}

TEST(Gamepad, AxesAreClampedToTheirRangeAndThePadPushedFurthestWins) {
    test::TestWorld tw;
    struct Case {
        GamepadAxis axis;
        float first, second, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case uses an axis of its own, so all of them can share one step. The furthest push is
    // judged by size and keeps its sign, so -0.7 beats 0.2. Clamping has to come first: a raw -0.5
    // on a trigger would outweigh 0.25, but clamped to 0 it loses.
    const Case cases[] = {
        {GamepadAxis::RightX, 0.2f, -0.7f, -0.7f},
        {GamepadAxis::RightY, 3.0f, 0.1f, 1.0f},
        {GamepadAxis::LeftX, -5.0f, 0.0f, -1.0f},
        {GamepadAxis::RightTrigger, -0.5f, 0.25f, 0.25f},  // triggers never go below 0
        {GamepadAxis::LeftTrigger, nan, 0.4f, 0.4f},       // not a number: ignored with a warning
    };
    for (const Case& c : cases) {
        moveGamepadAxis(1, c.axis, c.first);
        moveGamepadAxis(2, c.axis, c.second);
    }
    tw.step();
    for (const Case& c : cases) EXPECT_FLOAT_EQ(gamepadAxis(c.axis), c.expected) << static_cast<int>(c.axis);
    EXPECT_TRUE(tw.log().contains("not a number"));
}

TEST(Gamepad, FocusLossReadsForOneFrame) {
    test::TestWorld tw;
    loseFocus();
    tw.step();
    EXPECT_TRUE(focusLost());
    tw.step();
    EXPECT_FALSE(focusLost());
}

}  // namespace
}  // namespace engine::input
