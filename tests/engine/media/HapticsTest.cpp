/*
 * Checks that haptic pulses reach whichever backend is in place. At first that is a recorder which
 * notes them in order; setting another backend takes the recorder away, and making a new world
 * brings an empty one back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/media/Haptics.h"
#include "tests/support/TestWorld.h"

namespace {

namespace haptics = engine::haptics;
using haptics::HapticRecord;
using haptics::HapticType;

// Counts what reaches it, as the gamepad backend would rumble.
struct CountingBackend : haptics::Backend {
    explicit CountingBackend(int& counter) : count(counter) {}
    void play(HapticType) override { ++count; }
    void vibrate() override { ++count; }
    // The counter belongs to the test, because ownership of the backend is handed over and the
    // test keeps no pointer to it.
    int& count;
};

TEST(Haptics, TheRecorderNotesPulsesInOrderUntilABackendReplacesIt) {
    engine::test::TestWorld tw;
    haptics::play(HapticType::Failure);
    haptics::vibrate();
    haptics::play(HapticType::Selection);
    ASSERT_NE(haptics::recorder(), nullptr);
    EXPECT_EQ(haptics::recorder()->played(),
              (std::vector<HapticRecord>{
                  {HapticType::Failure, false}, {HapticType::None, true}, {HapticType::Selection, false}}));

    int rumbles = 0;
    haptics::setBackend(std::make_unique<CountingBackend>(rumbles));
    haptics::play(HapticType::HeavyImpact);
    haptics::vibrate();
    EXPECT_EQ(rumbles, 2);
    EXPECT_EQ(haptics::recorder(), nullptr);

    // The first world is still alive here, so it is the making of a world that resets the backend.
    engine::test::TestWorld next;
    ASSERT_NE(haptics::recorder(), nullptr) << "a new world starts with a fresh recorder";
    EXPECT_TRUE(haptics::recorder()->played().empty());
}

}  // namespace
