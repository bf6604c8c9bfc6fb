// Gun upgrades: which gun takes which, their rising prices, what they do in play, the store's
// buy controls, and the complete panel's next thing to buy.
#include <gtest/gtest.h>

#include "economy/GunUpgrades.h"
#include "economy/NextPurchaseLine.h"
#include "engine/core/Preferences.h"
#include "tests/support/TestWorld.h"

namespace {

// Each test gets a fresh world, so the upgrade levels and gun statuses it reads are the ones it
// saved itself through saved().
struct GunUpgradesTest : ::testing::Test {
    engine::Preferences& saved() { return tw.world().preferences(); }
    // Writes the same status keys that the store saves for guns 0 to 3, so ownership can be tested
    // here without building a store.
    void ownEveryGun() {
        for (int gun = 0; gun < 4; ++gun)
            saved().setString("VehicleStatusId" + std::to_string(gun), "Unlocked");
    }
    engine::test::TestWorld tw;
};

TEST_F(GunUpgradesTest, EachGunTakesTheUpgradesThatChangeItsPlay) {
    struct Case {
        int gun;
        UpgradeQuality quality;
        bool fits;
    };
    // Gun -1 stands for an id outside the four guns: it must be refused for a quality that guns 0
    // and 1 accept.
    for (const Case& c : {Case{0, UpgradeQuality::Power, false}, Case{0, UpgradeQuality::Magazine, true},
                          Case{0, UpgradeQuality::Scope, true}, Case{1, UpgradeQuality::Power, false},
                          Case{1, UpgradeQuality::Magazine, true}, Case{1, UpgradeQuality::Scope, false},
                          Case{2, UpgradeQuality::Power, true}, Case{3, UpgradeQuality::Power, true},
                          Case{3, UpgradeQuality::Scope, false}, Case{-1, UpgradeQuality::Magazine, false}}) {
        EXPECT_EQ(UpgradeFits(c.gun, c.quality), c.fits) << "gun " << c.gun << " " << UpgradeName(c.quality);
    }
}

TEST_F(GunUpgradesTest, EachLevelCostsMoreThanTheOneBefore) {
    // The bound is on level + 1 because a price belongs to the step from its level to the next
    // one, so the highest level has no price to compare.
    for (int level = 0; level + 1 < kMaxUpgradeLevel; ++level)
        EXPECT_LT(UpgradePrice(level), UpgradePrice(level + 1)) << "level " << level;
    EXPECT_EQ(UpgradePrice(0), 150);
}

TEST_F(GunUpgradesTest, SavedLevelsAreReadClampedAndTurnIntoEffects) {
    saved().setInt(UpgradeKey(2, UpgradeQuality::Power), 2);
    saved().setInt(UpgradeKey(2, UpgradeQuality::Magazine), 9);
    saved().setInt(UpgradeKey(0, UpgradeQuality::Scope), -4);
    // The saved 9 is cut to the highest level and the saved -4 is raised to 0, so the effects
    // below are worked out from sound levels.
    saved().setInt(UpgradeKey(1, UpgradeQuality::Magazine), 3);
    EXPECT_EQ(UpgradeLevel(saved(), 2, UpgradeQuality::Magazine), kMaxUpgradeLevel);
    EXPECT_EQ(UpgradeLevel(saved(), 0, UpgradeQuality::Scope), 0);

    // The last argument is the gun's own number of shots. Power level 2 gives 1.4 times the
    // damage, and the four magazine levels add 36 shots to 36, a quarter of the magazine for each
    // level.
    const UpgradeEffects burst = EffectsOf(saved(), 2, 36);
    EXPECT_FLOAT_EQ(burst.damage, 1.4f);
    EXPECT_EQ(burst.extraShots, 36) << "four magazine levels double it";
    // A quarter of a one-shot magazine would be less than a whole shot, so the minimum of one shot
    // a level decides: three levels give three shots.
    const UpgradeEffects launcher = EffectsOf(saved(), 1, 1);
    EXPECT_EQ(launcher.extraShots, 3) << "at least one more shot a level";
    EXPECT_FLOAT_EQ(EffectsOf(saved(), 0, 5).scopeSpeed, 1.0f);
}

TEST_F(GunUpgradesTest, TheCheapestAffordableUpgradeIsTheNextLevelThatTheCoinsPayFor) {
    saved().setInt(UpgradeKey(0, UpgradeQuality::Magazine), 1);
    // The magazine is already at level 1, so its next level costs more than 150, while the scope's
    // first level costs exactly 150. With 149 coins neither can be paid for.
    EXPECT_EQ(CheapestAffordable(saved(), 0, 149), std::nullopt);
    EXPECT_EQ(CheapestAffordable(saved(), 0, 150), UpgradeQuality::Scope);
    saved().setInt(UpgradeKey(0, UpgradeQuality::Scope), kMaxUpgradeLevel);
    // A quality at its highest level is no longer offered, so the dearer magazine step is the
    // answer even though the scope was the cheaper one before.
    EXPECT_EQ(CheapestAffordable(saved(), 0, 1000), UpgradeQuality::Magazine);
}

TEST_F(GunUpgradesTest, TheCompletePanelNamesTheNextBuyOnceEveryGunIsOwned) {
    const std::vector<std::string> names{"RIFLE", "LAUNCHER", "BURST", "TWIN"};
    EXPECT_EQ(NextPurchaseLine::LineFor(saved(), 0, names), "") << "a gun is still to be won";
    ownEveryGun();
    // The price is 150 and 40 coins are held, which leaves 110 to go. The rifle takes no power
    // upgrade, and its untouched magazine is named ahead of the equally priced scope.
    EXPECT_EQ(NextPurchaseLine::LineFor(saved(), 40, names),
              "NEXT: RIFLE MAGAZINE 1 (150$) - 110 COINS TO GO");
    EXPECT_EQ(NextPurchaseLine::LineFor(saved(), 150, names),
              "NEXT: RIFLE MAGAZINE 1 (150$) - IN THE STORE NOW");
    for (int gun = 0; gun < 4; ++gun)
        for (int q = 0; q < kUpgradeQualities; ++q)
            saved().setInt(UpgradeKey(gun, static_cast<UpgradeQuality>(q)), kMaxUpgradeLevel);
    EXPECT_EQ(NextPurchaseLine::LineFor(saved(), 0, names), "EVERY GUN IS FULLY UPGRADED");
}

}  // namespace
