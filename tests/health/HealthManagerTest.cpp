/*
 * Checks the arithmetic that turns a gun and a level's band into damage per hit, then drives a
 * HealthManager to victory and defeat by calling its two update methods directly. Each test calls
 * start with a target count and sometimes a player health value, which leaves both healths at 1;
 * each update then takes one step off its own side. The side that empties first decides the
 * outcome, and the completes and fails counters show that it is reported once.
 */
#include <gtest/gtest.h>

#include "health/HealthManager.h"
#include "health/PlayerDamage.h"
#include "tests/health/OutcomeScene.h"

namespace {

TEST(PlayerDamageTest, GunsBelowTheLevelsBandTakeThreeTimesTheDamage) {
    struct Case {
        int gunId, minGunLevel, maxGunLevel;
        float multiplier;
    };
    // The band 3..2 is inverted on purpose: gun 1 is below both ends and takes 3.6, while gun 2 is
    // below the minimum but not below the maximum and takes 1.2.
    const Case cases[] = {
        {2, 3, 5, 3.6f}, {3, 3, 5, 1.2f}, {4, 3, 5, 1.2f}, {5, 3, 5, 1.2f},
        {1, 3, 2, 3.6f}, {2, 3, 2, 1.2f}, {0, 0, 0, 1.2f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerDamageMultiplier(c.gunId, c.minGunLevel, c.maxGunLevel), c.multiplier)
            << "gun " << c.gunId << " in band " << c.minGunLevel << ".." << c.maxGunLevel;
    }
    EXPECT_NEAR(PlayerDamageStep(500.0f, 1.2f), 0.48f, 1e-6f);
}

struct Outcome : OutcomeScene {};

TEST_F(Outcome, TheFirstFrameResetsBothHealthsAndSteps) {
    start(4, 250.0f);
    EXPECT_EQ(health->playerCurrentHealth, 1.0f);
    EXPECT_EQ(health->opponentCurrentHealth, 1.0f);
    EXPECT_EQ(health->opponentHeathDecrease, 0.25f);
    // 0.2 is 250 / 1250 with no gun multiplier in it; 500 / 1250 times 1.2 gives the 0.48 checked
    // for PlayerDamageStep.
    EXPECT_NEAR(health->playerHeathDecrease, 0.2f, 1e-6f);
}

TEST_F(Outcome, DestroyingEveryTargetWinsOnceEvenWithAResidue) {
    struct Case {
        int totalTargets;
        bool residue;  // the stored value keeps a tiny remainder after the last target
    };
    // Five float steps of 0.2 do not bring 1 down to exactly 0, while three steps of a third do.
    // The win therefore cannot depend on the stored number reaching 0, and the bar has to be set
    // to empty separately.
    for (const Case c : {Case{5, true}, Case{3, false}}) {
        start(c.totalTargets);
        for (int k = 1; k < c.totalTargets; ++k) health->UpdateOpponentHealth();
        EXPECT_EQ(completes, 0) << c.totalTargets;
        EXPECT_GT(health->opponentHealth->fillAmount(), 0.0f);

        health->UpdateOpponentHealth();
        EXPECT_EQ(completes, 1) << c.totalTargets;
        EXPECT_EQ(health->opponentHealth->fillAmount(), 0.0f);
        if (c.residue) {
            EXPECT_GT(health->opponentCurrentHealth, 0.0f) << "the stored number keeps its remainder";
        } else {
            EXPECT_EQ(health->opponentCurrentHealth, 0.0f);
        }
        EXPECT_TRUE(health->hasDecissionMade);
        EXPECT_TRUE(GameManager::instance->isLevelCompleted);
        EXPECT_FALSE(aimer->enabled()) << "the gun can no longer be turned";

        const size_t pulses = failurePulses();
        health->UpdateOpponentHealth();
        EXPECT_EQ(failurePulses(), pulses + 1) << "a later target still gives a pulse";
        EXPECT_EQ(completes, 1) << "and no second Complete";
        EXPECT_EQ(health->opponentCurrentHealth, 0.0f) << "never below 0";
    }
}

TEST_F(Outcome, TheGunMultiplierDecidesHowManyHitsLoseTheLevel) {
    struct Case {
        int gunId;
        int hitsToLose;
    };
    // PlayerHealthValue 500 in a band of 3..5: 0.48 a hit for a suitable gun, 1.44 below it.
    for (const Case c : {Case{4, 3}, Case{2, 1}}) {
        start(5, 500.0f);
        // This has to follow start, whose first frame writes its own step over the field. Gun 4
        // goes 1, 0.52, 0.04 and loses on the third hit; gun 2 loses 1.44 at once.
        health->playerHeathDecrease = PlayerDamageStep(500.0f, PlayerDamageMultiplier(c.gunId, 3, 5));
        for (int k = 1; k < c.hitsToLose; ++k) health->UpdatePlayerHealth();
        EXPECT_EQ(fails, 0) << "gun " << c.gunId;
        if (c.hitsToLose == 3) {
            EXPECT_NEAR(health->playerCurrentHealth, 0.04f, 1e-5f);
        }
        health->UpdatePlayerHealth();
        EXPECT_EQ(fails, 1) << "gun " << c.gunId;
        EXPECT_TRUE(GameManager::instance->isLevelFailed);
        EXPECT_FALSE(aimer->enabled());
        EXPECT_EQ(health->playerHealth->fillAmount(), 0.0f);
    }
}

// The stored number is what must keep falling: the player's health goes on below 0 after the
// defeat, unlike the opponent's, which stops at 0.
TEST_F(Outcome, HitsAfterTheDefeatLowerTheBarAndRaiseNoSecondFail) {
    start(5, 1250.0f);  // one hit empties the bar
    health->UpdatePlayerHealth();
    ASSERT_EQ(fails, 1);
    const float afterDefeat = health->playerCurrentHealth;
    health->UpdatePlayerHealth();
    health->UpdatePlayerHealth();
    EXPECT_LT(health->playerCurrentHealth, afterDefeat);
    EXPECT_EQ(fails, 1);
}

TEST_F(Outcome, TheFirstOutcomeDecidedIsTheOnlyOne) {
    start(1, 1250.0f);
    health->UpdatePlayerHealth();
    health->UpdateOpponentHealth();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0) << "a target destroyed after the defeat does not win";
    EXPECT_FALSE(GameManager::instance->isLevelCompleted);
    EXPECT_EQ(health->opponentHealth->fillAmount(), 0.0f) << "the bar still falls";

    // The same pair of hits in the opposite order. start must also clear the counters and the
    // failed flag left by the first half.
    start(1, 1250.0f);
    health->UpdateOpponentHealth();
    health->UpdatePlayerHealth();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 0) << "a hit after the victory does not lose";
    EXPECT_FALSE(GameManager::instance->isLevelFailed);
}

TEST_F(Outcome, ALevelWithoutTargetsIsReportedAndOneTargetWinsIt) {
    // A step of one over the target count is undefined for 0 targets, so a full step of 1 is
    // expected instead and a single update empties the bar.
    start(0);
    EXPECT_TRUE(tw->log().contains(engine::log::Level::Warning, "totalTargets 0"));
    EXPECT_EQ(health->opponentHeathDecrease, 1.0f);
    health->UpdateOpponentHealth();
    EXPECT_EQ(completes, 1);
}

}  // namespace
