#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

// With the first level's aircraft template gone no aircraft could ever fly, so the mission is
// refused at load rather than played: the autopilot's report holds no level and no kill, and the
// log names the template that is missing.
TEST(AutopilotReport, KillsCountOnlyEnemiesThatExisted) {
    TempFolder folder("report");
    const fs::path content = copyContent(folder.path());
    fs::remove(content / "templates" / "Tutorial_Planes.json");
    engine::log::setConsole(false);
    engine::log::Capture capture;
    PlayedLevels played = playLevels(1, nullptr, content);
    engine::log::setConsole(true);
    EXPECT_TRUE(capture.contains(engine::log::Level::Error,
                                 "planesPrefabName: no template named \"Tutorial_Planes\""));
    EXPECT_TRUE(played.report.levels.empty());
    for (const auto& level : played.report.levels) EXPECT_EQ(level.kills, 0);
}

}  // namespace
}  // namespace reliability
