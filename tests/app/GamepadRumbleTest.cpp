/*
 * Checks the rumble chosen for each haptic type mostly by comparing durations and strengths with
 * one another, so the exact values can be tuned as long as their order holds.
 */
#include <gtest/gtest.h>

#include "app/desktop/GamepadRumble.h"

namespace app {
namespace {

using engine::haptics::HapticType;

// Both frequencies are added, so a pulse that uses just one of them still counts as felt.
int strength(const Rumble& r) { return r.lowFrequency + r.highFrequency; }

TEST(GamepadRumble, EveryPulseIsFeltExceptNoneAndImpactsGrowWithTheirWeight) {
    for (HapticType type :
         {HapticType::Selection, HapticType::Success, HapticType::Warning, HapticType::Failure,
          HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact}) {
        const Rumble r = rumbleFor(type);
        EXPECT_GT(r.milliseconds, 0u) << engine::haptics::nameOf(type);
        EXPECT_GT(strength(r), 0) << engine::haptics::nameOf(type);
    }
    // A zero duration is what marks no rumble; the strengths are not checked here.
    EXPECT_EQ(rumbleFor(HapticType::None).milliseconds, 0u);
    EXPECT_LT(strength(rumbleFor(HapticType::LightImpact)), strength(rumbleFor(HapticType::MediumImpact)));
    EXPECT_LT(strength(rumbleFor(HapticType::MediumImpact)), strength(rumbleFor(HapticType::HeavyImpact)));
    EXPECT_GT(vibrationRumble().milliseconds, rumbleFor(HapticType::HeavyImpact).milliseconds)
        << "the plain vibration is the long buzz";
}

}  // namespace
}  // namespace app
