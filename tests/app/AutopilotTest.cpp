#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/services/DemoAdNetwork.h"
#include "services/AdManager.h"
#include "tests/app/AutopilotRun.h"
#include "tests/support/TestWorld.h"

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

TEST(Autopilot, WatchesARewardedVideoToItsEndAndThenClosesIt) {
    engine::test::TestWorld tw;
    engine::services::AdNetwork::setCurrent(std::make_unique<engine::services::DemoAdNetwork>(4.0));
    std::vector<bool> outcomes;
    AdManager::ShowRewarded(AdVariantReference("REVIVE PLAYER HEALTH"),
                            [&](bool w) { outcomes.push_back(w); });
    app::autopilot::Autopilot pilot(Mode::Play, 1);
    for (int frame = 0; frame < 60 * 3; ++frame) {
        pilot.beforeFrame(tw.world());
        tw.step();
    }
    EXPECT_TRUE(outcomes.empty()) << "three seconds into a four-second video";
    for (int frame = 0; frame < 60 * 2; ++frame) {
        pilot.beforeFrame(tw.world());
        tw.step();
    }
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

}  // namespace

namespace {

// The guns, played by the autopilot from the first run (the tutorial included), win the first
// three levels, and the saved counter counts the wins.
class AutopilotWithGun : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotWithGun, WinsTheFirstThreeLevels) {
    app::test::AutopilotRun run = app::test::runAutopilot(Mode::Play, 3, GetParam());
    ASSERT_EQ(run.report.levels.size(), 3u);
    for (size_t i = 0; i < run.report.levels.size(); ++i) {
        const auto& level = run.report.levels[i];
        EXPECT_EQ(level.mission, static_cast<int>(i) + 1);
        EXPECT_EQ(level.outcome, "won") << "mission " << level.mission;
        EXPECT_GT(level.shots, 0);
        EXPECT_GT(level.playerHealth, 0.0f);
    }
    EXPECT_EQ(run.levelNumber, 3);
}

std::string gunName(const ::testing::TestParamInfo<int>& gun) {
    const char* names[] = {"SniperRifle", "RocketLauncher", "BurstMachineGun", "CrosshairMachineGun"};
    return names[gun.param];
}

// Frames of 17 to 40 ms in a repeating, uneven pattern, as in a window on a busy machine: the
// drag aimer turns further in a longer frame, and scope timings land between frames.
TEST_P(AutopilotWithGun, WinsTheFirstThreeLevelsAtAnUnevenFrameRate) {
    const double pattern[] = {1.0 / 60.0, 1.0 / 25.0, 1.0 / 45.0, 1.0 / 33.0,
                              1.0 / 52.0, 1.0 / 38.0, 1.0 / 29.0};
    app::test::AutopilotRun run = app::test::runAutopilot(
        Mode::Play, 3, GetParam(), 1, [&](int64_t frame) { return pattern[frame % std::size(pattern)]; });
    ASSERT_EQ(run.report.levels.size(), 3u);
    for (const auto& level : run.report.levels)
        EXPECT_EQ(level.outcome, "won") << "mission " << level.mission;
    EXPECT_EQ(run.levelNumber, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryGun, AutopilotWithGun, ::testing::Values(0, 1, 2, 3), gunName);

}  // namespace

namespace {

using app::autopilot::Choices;
using app::autopilot::Mode;

// From a fresh start, ten levels in a row through the end screens: every level pays its reward
// (the balance rises by exactly what each level end paid), the counter reaches 10, the bar
// toward the levels' store guns fills, and the guns the levels promise are unlocked.
TEST(AutopilotCampaign, TenLevelsInARowPayTheirRewardsAndUnlockTheLevelsGuns) {
    app::test::AutopilotRun run = app::test::runAutopilot(Mode::Play, 10, std::nullopt);
    ASSERT_EQ(run.report.levels.size(), 10u);
    EXPECT_TRUE(run.report.failure.empty()) << run.report.failure;
    int coins = 0;
    bool barMoved = false;
    for (const auto& level : run.report.levels) {
        EXPECT_EQ(level.outcome, "won") << "mission " << level.mission;
        EXPECT_EQ(level.reward, 100) << "mission " << level.mission;
        coins += level.reward;
        EXPECT_EQ(level.coins, coins) << "mission " << level.mission;
        barMoved = barMoved || level.unlockProgress > 0.0f;
    }
    EXPECT_TRUE(barMoved);
    EXPECT_EQ(run.levelNumber, 10);
    EXPECT_EQ(run.report.gunsOwned, (std::vector<int>{0, 2, 3})) << "both guns the levels promise";
    EXPECT_EQ(run.report.levels[3].gun, 2) << "a gun unlocked by the levels is played at once";
}

// A tripled reward whose video is closed early pays nothing; the plain control still pays.
TEST(AutopilotCampaign, ATripledRewardClosedEarlyPaysNothingAndThePlainOneStillPays) {
    Choices choices;
    choices.tripleReward = true;
    choices.closeVideosEarly = true;
    app::test::AutopilotRun early = app::test::runAutopilot(Mode::Play, 1, 0, 1, nullptr, nullptr, choices);
    ASSERT_EQ(early.report.levels.size(), 1u);
    EXPECT_TRUE(early.report.failure.empty()) << early.report.failure;
    EXPECT_EQ(early.report.levels[0].reward, 100) << "the plain reward, not the tripled one";

    choices.closeVideosEarly = false;
    app::test::AutopilotRun watched = app::test::runAutopilot(Mode::Play, 1, 0, 1, nullptr, nullptr, choices);
    ASSERT_EQ(watched.report.levels.size(), 1u);
    EXPECT_EQ(watched.report.levels[0].reward, 300);
}

// Nobody fires until the fleet is down; the revive's video gives half the health back, and the
// level is won from there.
TEST(AutopilotCampaign, ALevelLostThenRevivedIsWon) {
    Choices choices;
    choices.holdFireUntilRevived = true;
    app::test::AutopilotRun run = app::test::runAutopilot(Mode::Play, 1, 2, 1, nullptr, nullptr, choices);
    ASSERT_EQ(run.report.levels.size(), 1u);
    EXPECT_EQ(run.report.levels[0].revives, 1);
    EXPECT_EQ(run.report.levels[0].outcome, "won");
    EXPECT_EQ(run.levelNumber, 1);
}

}  // namespace
