// Every mission of the campaign comes to an end in bounded game time, whatever the player does:
// standing idle, playing as a person does, or playing exactly, with each of the four guns.
// Mission 25 is the first record again, come round harder.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/Preferences.h"
#include "tests/app/AutopilotRun.h"

namespace {

// Well past the longest fight a mission gives, and well inside the autopilot's own give-up time.
constexpr double kEndWithinSeconds = 420.0;
constexpr int kRecords = 24;
constexpr int kGuns = 4;

using Profile = app::autopilot::Mode;

class MissionEnds : public ::testing::TestWithParam<std::tuple<int, Profile>> {};

TEST_P(MissionEnds, WithEveryGunTheMissionIsWonOrLostInBoundedTime) {
    const auto [mission, profile] = GetParam();
    for (int gun = 0; gun < kGuns; ++gun) {
        const app::test::AutopilotRun run =
            app::test::runAutopilot(profile, 1, gun, static_cast<uint64_t>(mission * 10 + gun), nullptr,
                                    nullptr, {}, [mission](engine::Preferences& saved) {
                                        saved.setInt("LevelNumber", mission - 1);
                                        saved.setInt("IsFirstTime", 1);
                                    });
        ASSERT_TRUE(run.report.failure.empty()) << run.report.failure;
        ASSERT_EQ(run.report.levels.size(), 1u) << "mission " << mission << ", gun " << gun;
        const auto& level = run.report.levels.front();
        EXPECT_NE(level.outcome, "unfinished") << "mission " << mission << ", gun " << gun;
        EXPECT_LE(level.gameSeconds, kEndWithinSeconds) << "mission " << mission << ", gun " << gun;
        if (profile == Profile::Idle) {
            EXPECT_EQ(level.outcome, "lost") << "mission " << mission << ", gun " << gun;
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Profile>>& info) {
    const auto [mission, profile] = info.param;
    const char* names[] = {"Play", "Idle", "Human"};
    return "Mission" + std::to_string(mission) + names[static_cast<int>(profile)];
}

INSTANTIATE_TEST_SUITE_P(EveryMission, MissionEnds,
                         ::testing::Combine(::testing::Range(1, kRecords + 2),
                                            ::testing::Values(Profile::Idle, Profile::Human, Profile::Play)),
                         caseName);

}  // namespace
