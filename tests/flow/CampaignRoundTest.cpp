// The campaign keeps rising: each pass through the level records is a round, and a record
// played in a later round is faster, tougher, hits harder and brings its extra waves.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "flow/CampaignRound.h"
#include "tests/support/TestWorld.h"

namespace {

// The round is the whole number of passes completed: 23 / 24 is 0, 24 / 24 is 1 and 49 / 24 is 2.
// An empty record list and a negative counter both give round 0.
TEST(CampaignRoundTest, TheRoundCountsThePassesThroughTheRecords) {
    struct Case {
        int counter, records, round;
    };
    for (const Case& c : {Case{0, 24, 0}, Case{23, 24, 0}, Case{24, 24, 1}, Case{49, 24, 2}, Case{5, 0, 0},
                          Case{-3, 24, 0}}) {
        EXPECT_EQ(CampaignRound(c.counter, c.records), c.round) << c.counter << " over " << c.records;
    }
}

TEST(CampaignRoundTest, PerRoundFactorsKeepRisingPastTheirList) {
    struct Case {
        std::vector<float> perRound;
        int round;
        float factor;
    };
    // Past its end a list goes on by its last rise: {1.0, 1.15} climbs 0.15 a round, so round 4 is
    // 1.15 + 3 * 0.15 = 1.6. Where the list shows no rise the step is 0.1, so {1.2} reaches 1.4 at
    // round 2 and {1.3, 1.3} reaches 1.4 one round past its end. An empty list gives 1, and a
    // negative round counts as round 0.
    for (const Case& c : {Case{{}, 3, 1.0f}, Case{{1.0f, 1.15f}, 0, 1.0f}, Case{{1.0f, 1.15f}, 1, 1.15f},
                          Case{{1.0f, 1.15f}, 2, 1.3f}, Case{{1.0f, 1.15f}, 4, 1.6f}, Case{{1.2f}, 2, 1.4f},
                          Case{{1.3f, 1.3f}, 2, 1.4f}, Case{{1.0f, 1.15f}, -1, 1.0f}}) {
        EXPECT_NEAR(RoundFactor(c.perRound, c.round), c.factor, 1e-5f)
            << "round " << c.round << " of a list of " << c.perRound.size();
    }
    // Every later round is harder than the one before.
    for (int round = 0; round < 10; ++round)
        EXPECT_LT(RoundFactor({1.0f, 1.15f}, round), RoundFactor({1.0f, 1.15f}, round + 1));
}

TEST(CampaignRoundTest, ALaterRoundBringsItsWavesSpeedToughnessAndHarderHits) {
    engine::test::TestWorld tw;
    // Only Wave has a template. Missing has none, so it must be dropped with an error in the log
    // and add no targets.
    tw.world().resources().addTemplate("Wave", nlohmann::json::parse(R"({"name": "Wave"})"));
    LevelInfo record;
    record.totalTargets = 5;
    record.PlayerHealthValue = 100.0f;
    // Each entry names a wave, its number of targets and the first round it joins, counted from 0.
    record.extraWaves = {{"Wave", 3, 1}, {"Missing", 2, 0}};
    record.roundSpeedFactors = {1.0f, 1.2f};
    record.roundToughnessFactors = {1.0f, 1.5f};
    record.roundDamageFactors = {1.0f, 1.1f};

    // PrepareRound changes the record it is given, so each round starts from a fresh copy; reusing
    // one would pile up targets and factors.
    LevelInfo first = record;
    PrepareRound(first, 0, FactorsOf(Difficulty::Normal));
    EXPECT_EQ(first.totalTargets, 5) << "the missing wave is left out, and the other joins from round 1";
    EXPECT_TRUE(first.wavesThisRound.empty());
    EXPECT_FLOAT_EQ(first.enemySpeedFactor, 1.0f);
    EXPECT_FLOAT_EQ(first.PlayerHealthValue, 100.0f);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "Missing"));

    LevelInfo second = record;
    PrepareRound(second, 1, FactorsOf(Difficulty::Hard));
    // Wave joins in round 1 and brings its 3 targets: 5 + 3 = 8.
    EXPECT_EQ(second.totalTargets, 8);
    ASSERT_EQ(second.wavesThisRound.size(), 1u);
    EXPECT_EQ(second.wavesThisRound[0].prefab, "Wave");
    // Speed takes both the round's factor and the difficulty's, while toughness takes the round's
    // alone, 1.5. The damage factors end up in PlayerHealthValue.
    EXPECT_NEAR(second.enemySpeedFactor, 1.2f * FactorsOf(Difficulty::Hard).enemySpeed, 1e-5f);
    EXPECT_FLOAT_EQ(second.enemyToughnessFactor, 1.5f);
    EXPECT_NEAR(second.PlayerHealthValue, 100.0f * 1.1f * FactorsOf(Difficulty::Hard).damageTaken, 1e-3f);

    // The campaign levels out at its fourth round, however far the counter has run.
    LevelInfo fourth = record;
    // Rounds count from 0, so 3 is the fourth. The factors stop rising there, but the round field
    // keeps the real number.
    PrepareRound(fourth, 3, FactorsOf(Difficulty::Normal));
    LevelInfo far = record;
    PrepareRound(far, 89478485, FactorsOf(Difficulty::Normal));
    EXPECT_FLOAT_EQ(far.enemySpeedFactor, fourth.enemySpeedFactor);
    EXPECT_FLOAT_EQ(far.PlayerHealthValue, fourth.PlayerHealthValue);
    EXPECT_EQ(far.round, 89478485);
}

}  // namespace
