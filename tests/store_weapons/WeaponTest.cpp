/*
 * Checks Weapon's rules one at a time on the StoreRange fixture: rate of fire, spread, single
 * shots, the hint hand, reporting, haptic pulses and aiming. A test arms a weapon, sets its public
 * fields, runs a frame and then feeds pointer input with hold or tap. The results are read from
 * the board's records, the preferences, the log, the analytics events or the haptics recorder.
 * Input is read at the start of a frame, so a release needs another step before its effect can be
 * checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

#include "engine/core/Preferences.h"
#include "engine/input/Feed.h"
#include "engine/media/Haptics.h"
#include "store_weapons/Weapon.h"
#include "tests/store_weapons/StoreRange.h"

namespace {

using engine::effects::DamageType;
using engine::haptics::HapticType;

TEST_F(StoreRange, HoldingOnTheStoreGunFiresAtMostTheRateAndReleasingEndsTheFire) {
    Weapon& weapon = arm<Weapon>();
    weapon.AutomaticFire = true;
    weapon.Damage = 7.0f;
    weapon.bulletSize = 2.0f;
    engine::SceneObject& light = tw.create("MuzzleLight");
    weapon.gunLight = light;
    tw.step();

    // The press away from the gun comes first, while the board is still empty, so a single stray
    // shot would show.
    hold(kOffGun, 1.0);
    tw.release();
    tw.step();
    EXPECT_TRUE(board->getRecords().empty()) << "a hold away from the gun fires nothing";

    hold(kOnGun, 1.0);
    const size_t shots = board->getRecords().size();
    // The range allows for waits that round up to whole frames: in 60 frames, a shot every 6
    // frames makes 10, and one every 7 makes 9 (frames 0, 7 and so on to 56).
    EXPECT_LE(shots, 10u);
    EXPECT_GE(shots, 9u);
    EXPECT_TRUE(weapon.isShooted);
    EXPECT_TRUE(light.activeSelf());
    const engine::effects::DamageInfo& record = board->getRecords().front();
    EXPECT_FLOAT_EQ(record.amount, 7.0f);
    EXPECT_FLOAT_EQ(record.bulletSize, 2.0f);
    EXPECT_EQ(record.damageType, DamageType::Bullet);
    // The board's near face lies at z 9.9. The shot travels towards positive z, so the face's
    // normal points back along negative z.
    EXPECT_NEAR(record.hitPoint.z, 9.9f, 1e-3f);
    EXPECT_NEAR(record.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(record.direction.z, 1.0f, 1e-3f);
    EXPECT_EQ(board->getDecalCount(), shots);

    tw.release();
    tw.step();
    EXPECT_FALSE(weapon.isShooted);
    EXPECT_FALSE(light.activeSelf());
    // Half a second would be long enough for several more shots at the held rate, so an unchanged
    // count shows that the fire has ended.
    tw.advance(0.5);
    EXPECT_EQ(board->getRecords().size(), shots);
}

// A held machine gun wanders within its spread: its holes scatter over the board, none further
// from the camera's line than the spread allows; with no spread every shot lands on the line.
TEST_F(StoreRange, ShotsStrayWithinTheGunsSpread) {
    Weapon& weapon = arm<Weapon>();
    weapon.AutomaticFire = true;
    tw.step();
    hold(kOnGun, 0.5);
    // The release must be read in a frame of its own, so that the second hold counts as a new
    // press.
    tw.release();
    tw.step();
    ASSERT_GE(board->getRecords().size(), 3u);
    // The line of fire runs along x = 0 and y = 0, so dropping z leaves the distance from that
    // line.
    for (const auto& record : board->getRecords())
        EXPECT_NEAR(glm::length(glm::vec2(record.hitPoint)), 0.0f, 1e-3f) << "no spread, dead on the line";

    const size_t before = board->getRecords().size();
    weapon.SpreadAngle = 3.0f;
    hold(kOnGun, 1.0);
    tw.release();
    tw.step();
    const auto& records = board->getRecords();
    ASSERT_GE(records.size(), before + 5);
    // 3 degrees either way at 9.9 m, about both axes.
    const float reach = 9.9f * std::tan(glm::radians(3.0f)) * 1.05f;
    float widest = 0.0f;
    for (size_t i = before; i < records.size(); ++i) {
        // The reach is about 0.545: 9.9 times tan 3° is 0.519, plus 5 percent of slack. The two
        // axes are bounded separately, so the holes may fill a square rather than a circle.
        EXPECT_LE(std::abs(records[i].hitPoint.x), reach);
        EXPECT_LE(std::abs(records[i].hitPoint.y), reach);
        for (size_t j = before; j < i; ++j)
            widest = std::max(widest, glm::distance(records[i].hitPoint, records[j].hitPoint));
    }
    EXPECT_GT(widest, 0.15f) << "the holes are not one on another";
}

TEST_F(StoreRange, AQuickTapOnTheStoreGunStillFiresOnce) {
    Weapon& weapon = arm<Weapon>();
    weapon.AutomaticFire = true;
    tw.step();
    // Down and up between two frames, as a click on a slow frame reads.
    tw.tap(kOnGun);
    // The tap has already run the frame that fires; this further frame would reveal a second shot.
    tw.step();
    EXPECT_EQ(board->getRecords().size(), 1u);
    EXPECT_FALSE(weapon.isShooted) << "and its fire ends with the tap";
}

// Store buttons lie off the gun; a single-shot gun does not look where the press was.
TEST_F(StoreRange, WithoutAutomaticFireEveryPressFiresOnceWherePressed) {
    Weapon& weapon = arm<Weapon>();
    engine::SceneObject& light = tw.create("MuzzleLight");
    weapon.gunLight = light;
    tw.step();
    for (int press = 0; press < 3; ++press) {
        tw.tap(kOffGun);
        // The pause is far longer than the gap between shots at the held rate, so no press is lost
        // to the rate limit.
        tw.advance(0.5);
    }
    EXPECT_EQ(board->getRecords().size(), 3u);
    EXPECT_FALSE(light.activeSelf()) << "a single shot ends its fire at once";
    hold(kOnGun, 1.0);
    EXPECT_EQ(board->getRecords().size(), 4u) << "holding is one press";
}

TEST_F(StoreRange, TheFirstShotHidesTheHandForGoodAndLaterShotsLeaveThePreferenceAlone) {
    Weapon& weapon = arm<Weapon>();
    weapon.AutomaticFire = true;
    tw.step();
    ASSERT_TRUE(hand->activeSelf());
    // Asks for the key itself, because reading it with a fallback of 0 could not tell a missing
    // entry from a stored 0.
    ASSERT_FALSE(tw.world().preferences().hasKey("isHandUsed"));

    hold(kOnGun, 0.05);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(tw.world().preferences().getInt("isHandUsed", 0), 1);

    // A 7 stands in for the stored 1, so that a later shot writing the preference again would be
    // noticed.
    tw.world().preferences().setInt("isHandUsed", 7);
    hold(kOnGun, 0.5);
    EXPECT_EQ(tw.world().preferences().getInt("isHandUsed", 0), 7);
}

TEST_F(StoreRange, EachShotNamesTheGunInTheLogAndToAnalytics) {
    arm<Weapon>();
    tw.step();
    tw.tap(kOnGun);
    EXPECT_TRUE(tw.log().contains("Gun_22 iii"));
    // Asserted rather than expected, because calling back() on an empty list is undefined.
    ASSERT_EQ(lockedGunEvents(), 1u);
    EXPECT_EQ(events.back().second.at("gun"), "Gun_2_2");
}

TEST_F(StoreRange, EveryKindFlagAddsItsPulseInTheirOrder) {
    struct Case {
        bool isGun, isShortGun, isMissile, isMachineGun;
        std::vector<HapticType> pulses;
    };
    // The last case fixes the order of the pulses, which is not that of the fields: missile, then
    // short gun, then the light and medium pair that gun and machine gun give in the second case.
    const std::vector<Case> cases = {
        {false, false, false, false, {}},
        {true, false, false, true, {HapticType::LightImpact, HapticType::MediumImpact}},
        {false, false, true, false, {HapticType::Failure}},
        {true,
         true,
         true,
         true,
         {HapticType::Failure, HapticType::MediumImpact, HapticType::LightImpact, HapticType::MediumImpact}},
    };
    Weapon& weapon = arm<Weapon>();
    tw.step();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        weapon.isGun = c.isGun;
        weapon.isShortGun = c.isShortGun;
        weapon.isMissile = c.isMissile;
        weapon.isMachineGun = c.isMachineGun;
        // The recorder keeps adding pulses, so it is emptied to leave just those of this one
        // playSFX call.
        engine::haptics::recorder()->clear();
        weapon.playSFX();
        std::vector<HapticType> played;
        for (const auto& pulse : engine::haptics::recorder()->played()) played.push_back(pulse.type);
        EXPECT_EQ(played, c.pulses) << "case " << i;
    }
}

// Holding the secondary (right) button aims; a frozen weapon keeps aiming as it was, whatever the
// button does, while its field of view goes on closing.
TEST_F(StoreRange, TheSecondaryButtonAimsAndTheFieldOfViewClosesTwelveTimesItsGapPerSecondEvenWhenFrozen) {
    struct Case {
        bool buttonHeld;
        bool frozen;
        double frame;
        bool aiming;
        float fov;
    };
    // The rows run in order on one weapon, each starting from the view the last one left. At 1/60
    // s the step is 12/60 of the gap: 60 to 55, then 55 to 51. A 0.2 s frame would give 2.4 gaps
    // and is held at 35; letting go then moves a fifth of the way back to 60, to 40.
    const std::vector<Case> cases = {
        {true, false, 1.0 / 60.0, true, 55.0f},  // a fifth of the way from 60 to 35
        {false, true, 1.0 / 60.0, true, 51.0f},
        {true, false, 0.2, true, 35.0f},  // a long frame lands on the goal, never beyond
        {false, false, 1.0 / 60.0, false, 40.0f},
    };
    Weapon& weapon = arm<Weapon>();
    camera->fieldOfView = 60.0f;
    // A frame of zero length lets the weapon take up the camera's 60 degrees without moving the
    // view, so the first row starts from a known value.
    tw.step(1, 0.0);
    ASSERT_FLOAT_EQ(weapon.CurrentFov(), 60.0f);
    ASSERT_FALSE(weapon.isAiming);
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].buttonHeld) {
            engine::input::pressSecondaryPointer();
        } else {
            engine::input::releaseSecondaryPointer();
        }
        weapon.Freeze(cases[i].frozen);
        tw.step(1, cases[i].frame);
        EXPECT_EQ(weapon.isAiming, cases[i].aiming) << "case " << i;
        EXPECT_NEAR(weapon.CurrentFov(), cases[i].fov, 0.01f) << "case " << i;
    }
    EXPECT_TRUE(board->getRecords().empty()) << "aiming fires nothing";
    weapon.Freeze(true);
    tw.tap(kOnGun);
    EXPECT_TRUE(board->getRecords().empty()) << "a frozen weapon ignores presses";
}

}  // namespace
