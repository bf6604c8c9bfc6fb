/*
 * Checks the pointer, secondary button, keys and touches as game code reads them, frame by frame.
 * Events are queued by the feed calls and take effect at the next world step, so every test sends,
 * steps and then compares. Down and up are true for one frame, and held lasts from press to
 * release. Malformed events must leave a warning in the log and change nothing else.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Feed.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace engine::input {
namespace {

struct PointerFrame {
    bool down, up, held;
};

PointerFrame pointerNow() { return {pointerDown(), pointerUp(), pointerHeld()}; }

// Compares the flags one by one, so a failure names the flag that differs, and the trace adds the
// moment in the story where it happened.
void expectPointer(PointerFrame expected, const std::string& when) {
    SCOPED_TRACE(when);
    const PointerFrame now = pointerNow();
    EXPECT_EQ(now.down, expected.down);
    EXPECT_EQ(now.up, expected.up);
    EXPECT_EQ(now.held, expected.held);
}

TEST(Input, EventsWaitForTheNextFrameAndADownLastsOneFrame) {
    test::TestWorld tw;
    tw.step();
    pressPointer({100, 200});
    expectPointer({false, false, false}, "queued, not yet latched");
    tw.step();
    expectPointer({true, false, true}, "frame of the press");
    EXPECT_EQ(pointerPosition(), glm::vec2(100, 200));
    movePointer({150, 250});
    tw.step();
    expectPointer({false, false, true}, "held while moving");
    EXPECT_EQ(pointerPosition(), glm::vec2(150, 250));
    releasePointer();
    tw.step();
    expectPointer({false, true, false}, "frame of the release");
    tw.step();
    expectPointer({false, false, false}, "after the release");
}

TEST(Input, PressAndReleaseBetweenTwoFramesReadAsDownAndUpInOneFrame) {
    test::TestWorld tw;
    tap({10, 10});
    tw.step();
    expectPointer({true, true, false}, "frame of the tap");
    tw.step();
    expectPointer({false, false, false}, "next frame");

    pressKey(Key::Space);
    releaseKey(Key::Space);
    // F11 is pressed without a release, next to the finished tap of Space, to show that the keys
    // are tracked apart within the same frame.
    pressKey(Key::F11);
    tw.step();
    EXPECT_TRUE(keyDown(Key::Space));
    EXPECT_TRUE(keyUp(Key::Space));
    EXPECT_FALSE(keyHeld(Key::Space));
    EXPECT_TRUE(keyHeld(Key::F11));
    tw.step();
    EXPECT_FALSE(keyDown(Key::Space) || keyUp(Key::Space));
    EXPECT_FALSE(keyDown(Key::F11));
    EXPECT_TRUE(keyHeld(Key::F11)) << "a key stays held until released";
}

// The right mouse button lives beside the primary pointer: it neither presses nor lets go of it,
// and it reads down and up for one frame each, a click within one frame included.
TEST(Input, TheSecondaryButtonIsHeldApartFromThePrimaryPointer) {
    test::TestWorld tw;
    // Reuses PointerFrame for the secondary button, so both buttons can be checked against the
    // same three flags.
    const auto secondaryNow = [] {
        return PointerFrame{secondaryPointerDown(), secondaryPointerUp(), secondaryPointerHeld()};
    };
    const auto expectSecondary = [&](PointerFrame expected, const std::string& when) {
        SCOPED_TRACE(when);
        const PointerFrame now = secondaryNow();
        EXPECT_EQ(now.down, expected.down);
        EXPECT_EQ(now.up, expected.up);
        EXPECT_EQ(now.held, expected.held);
    };

    pressPointer({50, 50});
    pressSecondaryPointer();
    tw.step();
    expectSecondary({true, false, true}, "frame of the right press");
    expectPointer({true, false, true}, "the left press is its own");

    releasePointer();
    // The button is already held from the earlier press, so this must not raise down again.
    pressSecondaryPointer();
    tw.step();
    expectSecondary({false, false, true}, "a second press while held is no new press");
    expectPointer({false, true, false}, "letting go of the left leaves the right held");

    releaseSecondaryPointer();
    tw.step();
    expectSecondary({false, true, false}, "frame of the right release");
    expectPointer({false, false, false}, "the right release touches no primary press");

    pressSecondaryPointer();
    releaseSecondaryPointer();
    tw.step();
    expectSecondary({true, true, false}, "a right click within one frame");
    // The click above already let go of the button, so this release finds nothing held and must
    // not raise up.
    releaseSecondaryPointer();
    tw.step();
    expectSecondary({false, false, false}, "a release without a press changes nothing");
}

TEST(Input, FirstFingerDrivesThePointerAndASecondFingerDoesNotPress) {
    test::TestWorld tw;
    // With three arguments touch() queues an event for a finger id; with one it reads a touch by
    // its index in the current list. The ids 7 and 8 are therefore not indices.
    touch(7, {100, 100}, TouchPhase::Began);
    tw.step();
    ASSERT_EQ(touchCount(), 1);
    EXPECT_EQ(touch(0).phase, TouchPhase::Began);
    expectPointer({true, false, true}, "first finger down");

    touch(8, {500, 500}, TouchPhase::Began);
    touch(7, {120, 100}, TouchPhase::Moved);
    tw.step();
    ASSERT_EQ(touchCount(), 2);
    EXPECT_EQ(touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(touch(1).phase, TouchPhase::Began);
    expectPointer({false, false, true}, "second finger lands");
    EXPECT_EQ(pointerPosition(), glm::vec2(120, 100)) << "the pointer follows the first finger only";

    // The lifted finger stays listed at index 0 for this frame, so that readers can see it end.
    touch(7, {130, 100}, TouchPhase::Ended);
    tw.step();
    EXPECT_EQ(touch(0).phase, TouchPhase::Ended) << "a lifted finger is reported for one frame";
    expectPointer({false, true, false}, "first finger lifts");
    tw.step();
    ASSERT_EQ(touchCount(), 1);
    // Finger 7 has left the list, so finger 8 moves from index 1 to index 0. It sent nothing this
    // frame and so reads as stationary.
    EXPECT_EQ(touch(0).id, 8);
    EXPECT_EQ(touch(0).phase, TouchPhase::Stationary);
    expectPointer({false, false, false}, "the remaining finger does not take over the press");
}

TEST(Input, BadEventsAreReportedAndIgnored) {
    test::TestWorld tw;
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        // A plain function pointer accepts only lambdas without captures, which is why the NaN is
        // passed in as an argument.
        void (*send)(float);
        const char* message;
    };
    const Case cases[] = {
        {"pointer at NaN",
         [](float n) {
             pressPointer({n, 0});
         },
         "not a number"},
        {"touch moving before it began",
         [](float) {
             touch(3, {1, 1}, TouchPhase::Moved);
         },
         "before it began"},
        {"key outside the enumeration", [](float) { pressKey(Key::Count); }, "unknown key"},
        {"zero-sized window",
         [](float) {
             setScreenSize({0, 720});
         },
         "keeping 1920"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a warning left by the one before cannot satisfy the check.
        tw.log().clear();
        c.send(nan);
        tw.step();
        EXPECT_TRUE(tw.log().contains(log::Level::Warning, c.message));
        // A rejected press must not leave the pointer half pressed, and a rejected move must not
        // create a touch.
        expectPointer({false, false, false}, c.name);
        EXPECT_EQ(touchCount(), 0);
    }
    // The event {0, 720} is refused as a whole: the height stays 1080 too, although 720 alone
    // would have been valid.
    EXPECT_EQ(screenSize(), glm::vec2(1920, 1080));
}

}  // namespace
}  // namespace engine::input
