#include <gtest/gtest.h>

#include "tests/app/AutopilotRun.h"

namespace {

using app::autopilot::Mode;

TEST(Autopilot, NobodyFiringLosesTheFirstLevelAndTheCounterStays) {
    app::test::AutopilotRun run = app::test::runAutopilot(Mode::Idle, 1, 0);
    ASSERT_EQ(run.report.levels.size(), 1u);
    const auto& level = run.report.levels.front();
    EXPECT_EQ(level.mission, 1);
    EXPECT_EQ(level.outcome, "lost");
    EXPECT_EQ(level.shots, 0);
    EXPECT_LE(level.playerHealth, 0.0f);
    EXPECT_EQ(run.levelNumber, 0);
}

}  // namespace
