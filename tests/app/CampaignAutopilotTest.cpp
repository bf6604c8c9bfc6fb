// The whole campaign played by the autopilot with each gun kept from the first mission to the
// last: every mission is won, whatever gun the player holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Preferences.h"
#include "tests/app/AutopilotRun.h"

namespace {

constexpr int kMissions = 12;

// A player who owns every gun, so no mission's unlock hands over another one.
void ownEveryGun(engine::Preferences& saved) {
    saved.setInt("IsFirstTime", 1);
    for (int gun = 0; gun < 4; ++gun) saved.setString("VehicleStatusId" + std::to_string(gun), "Unlocked");
}

class CampaignWithGun : public ::testing::TestWithParam<int> {};

TEST_P(CampaignWithGun, WinsEveryMissionWithTheSameGun) {
    const int gun = GetParam();
    const app::test::AutopilotRun run = app::test::runAutopilot(app::autopilot::Mode::Play, kMissions, gun, 1,
                                                                nullptr, nullptr, {}, ownEveryGun);
    ASSERT_EQ(run.report.levels.size(), static_cast<size_t>(kMissions));
    for (const auto& level : run.report.levels) {
        EXPECT_EQ(level.outcome, "won") << "mission " << level.mission;
        EXPECT_EQ(level.gun, gun) << "mission " << level.mission;
        EXPECT_EQ(level.revives, 0) << "mission " << level.mission << " was only won by a revive";
    }
    EXPECT_EQ(run.levelNumber, kMissions);
}

std::string gunName(const ::testing::TestParamInfo<int>& info) {
    static const char* names[] = {"SniperRifle", "RocketLauncher", "BurstMachineGun", "CrosshairMachineGun"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EveryGun, CampaignWithGun, ::testing::Values(0, 1, 2, 3), gunName);

}  // namespace
