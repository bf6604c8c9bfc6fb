#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

// With the first level's aircraft template gone, no aircraft ever flies: the autopilot's report
// counts no kills, however many targets the level record promises.
TEST(AutopilotReport, KillsCountOnlyEnemiesThatExisted) {
    TempFolder folder("report");
    const fs::path content = copyContent(folder.path());
    fs::remove(content / "templates" / "Tutorial_Planes.json");
    engine::log::setConsole(false);
    engine::log::Capture capture;
    PlayedLevels played = playLevels(1, nullptr, content);
    engine::log::setConsole(true);
    EXPECT_TRUE(capture.contains("Tutorial_Planes"));
    ASSERT_EQ(played.report.levels.size(), 1u);
    EXPECT_NE(played.report.levels[0].outcome, "won");
    EXPECT_EQ(played.report.levels[0].kills, 0);
}

}  // namespace
}  // namespace reliability
