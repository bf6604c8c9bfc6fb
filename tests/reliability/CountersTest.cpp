#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

TEST(Counters, SaturatingAddStopsAtTheEndsOfTheRange) {
    struct Case {
        int a, b, sum;
    };
    const Case cases[] = {
        {1, 2, 3},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MAX, -1, INT_MAX - 1},
        {-5, 3, -2},
        {INT_MIN, INT_MAX, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// A player at the very last mission number wins it: the label and the saved counter stay at
// the largest number instead of wrapping to a negative one.
TEST(Counters, TheLastMissionNumberIsWonWithoutWrapping) {
    engine::log::setConsole(false);
    auto preferences = engine::Preferences::inMemory();
    preferences->setInt("LevelNumber", INT_MAX);
    preferences->setInt("IsFirstTime", 1);
    engine::log::Capture capture;
    PlayedLevels played = playLevels(1, std::move(preferences));
    engine::log::setConsole(true);
    ASSERT_EQ(played.report.levels.size(), 1u);
    EXPECT_EQ(played.report.levels[0].mission, INT_MAX);
    EXPECT_EQ(played.report.levels[0].outcome, "won");
    EXPECT_TRUE(capture.contains("Mission 2147483647 started"));
    EXPECT_FALSE(capture.contains("Mission -"));
    EXPECT_EQ(played.levelNumber, INT_MAX);
}

}  // namespace
}  // namespace reliability
