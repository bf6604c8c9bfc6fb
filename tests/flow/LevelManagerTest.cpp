/*
 * Builds small scenes of numbered level records and checks which record LevelManager picks, what
 * it logs and what it leaves in the preferences. The tests share one path: a fresh TestWorld, any
 * saved counter or progress, then buildScene, after which LevelManager::Instance already holds the
 * chosen currentLevel. Preferences and templates must be written before buildScene, since the
 * choice is checked without stepping a frame. The last two tests add a PrefabLoader and check how
 * the two components meet while the scene is built.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "flow/LevelManager.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"

namespace {

// A LevelManager scene whose records are told apart by totalTargets = 100 + their index.
std::string levelScene(int records, int testLevel = -1) {
    std::string levels;
    for (int i = 0; i < records; ++i) {
        if (i > 0) levels += ", ";
        levels += R"({"totalTargets": )" + std::to_string(100 + i) + R"(, "levelData": "Level)" +
                  std::to_string(i) + R"(", "levelEnviormentToActive": ["Sea)" + std::to_string(i) + R"("]})";
    }
    // Every entry ends in a comma and a space, so the Levels object can follow directly; with zero
    // records the string is empty and the JSON is still valid.
    std::string objects;
    for (int i = 0; i < records; ++i) {
        objects += R"({"name": "Level)" + std::to_string(i) + R"(", "active": false}, )";
        objects += R"({"name": "Sea)" + std::to_string(i) + R"(", "active": false}, )";
    }
    return R"({"objects": [)" + objects +
           R"({"name": "Levels", "components": [{"type": "LevelManager", "TestLevel": )" +
           std::to_string(testLevel) + R"(, "levels": [)" + levels + "]}]}]}";
}

using LevelManagerTest = flow_test::FlowTest;

TEST_F(LevelManagerTest, TheSavedCounterPicksARecordAndRepeatsPastTheLast) {
    struct Case {
        int records;
        std::optional<int> saved;
        int expectedRecord;
    };
    // The expected record is the remainder of the counter by the record count: 5 % 5 = 0, 11 % 5 =
    // 1, 12 % 10 = 2 and 7 % 1 = 0. A counter that was not saved counts as 0.
    const Case cases[] = {
        {5, std::nullopt, 0}, {5, 0, 0}, {5, 4, 4}, {5, 5, 0}, {5, 11, 1}, {10, 12, 2}, {1, 7, 0},
    };
    for (const Case& c : cases) {
        engine::test::TestWorld tw(1, dir);
        if (c.saved) tw.world().preferences().setInt("LevelNumber", *c.saved);
        tw.buildScene(levelScene(c.records));
        ASSERT_NE(LevelManager::Instance, nullptr);
        EXPECT_EQ(LevelManager::Instance->currentLevel.totalTargets, 100 + c.expectedRecord)
            << c.records << " records, counter " << c.saved.value_or(-1);
        EXPECT_FALSE(tw.world().findObject("Level" + std::to_string(c.expectedRecord))->activeSelf())
            << "nothing is switched on before play starts";
        // Picking a record must not write the wrapped index back: with 5 records and counter 11
        // the preference stays 11, although record 1 plays.
        EXPECT_EQ(tw.world().preferences().getInt("LevelNumber", 0), c.saved.value_or(0));
    }
}

// Test level 6 over four records wraps to 6 % 4 = 2, so record 2 plays with its 102 targets, and
// its level and environment are switched on during the build. The saved counter 3 would have
// picked Level3, which must stay off.
TEST_F(LevelManagerTest, ATestLevelPlaysThatRecordSwitchedOnAndLeavesTheCounter) {
    engine::test::TestWorld tw(1, dir);
    tw.world().preferences().setInt("LevelNumber", 3);
    tw.buildScene(levelScene(4, 6));
    EXPECT_EQ(LevelManager::Instance->currentLevel.totalTargets, 102);
    EXPECT_TRUE(tw.world().findObject("Level2")->activeSelf());
    EXPECT_TRUE(tw.world().findObject("Sea2")->activeSelf());
    EXPECT_FALSE(tw.world().findObject("Level3")->activeSelf());
    EXPECT_EQ(tw.world().preferences().getInt("LevelNumber"), 3);
}

TEST_F(LevelManagerTest, TheCurrentLevelIsACopyOfItsRecord) {
    engine::test::TestWorld tw(1, dir);
    tw.buildScene(levelScene(2));
    LevelManager& levels = *LevelManager::Instance;
    // Zeroing the copy's targets and adding to its enemy list must leave record 0 as loaded, so
    // that a later pick of the same record starts from the scene's values.
    levels.currentLevel.totalTargets = 0;
    levels.currentLevel.EnemyAeroplanesList.push_back(&tw.create("Heli"));
    EXPECT_EQ(levels.levels[0].totalTargets, 100);
    EXPECT_TRUE(levels.levels[0].EnemyAeroplanesList.empty());
}

TEST_F(LevelManagerTest, BadCountersAndMissingRecordsAreReportedInsteadOfCrashing) {
    {
        engine::test::TestWorld tw(1, dir);
        tw.world().preferences().setInt("LevelNumber", -3);
        tw.buildScene(levelScene(3));
        EXPECT_EQ(LevelManager::Instance->currentLevel.totalTargets, 100);
        // The remainder -3 % 3 is 0 as well, so the target count alone cannot show that the
        // negative counter was noticed; the warning does.
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "level -3 is below zero"));
    }
    {
        engine::test::TestWorld tw(1, dir);
        tw.buildScene(levelScene(0));
        ASSERT_NE(LevelManager::Instance, nullptr);
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "LevelManager has no level records"));
        // This world saves no counter, so one win must leave it at 1, even with no record to play.
        LevelManager::Instance->OnLevelComplete();
        EXPECT_EQ(tw.world().preferences().getInt("LevelNumber"), 1) << "winning still counts";
    }
}

TEST_F(LevelManagerTest, TheFirstFrameAsksForSixtyFramesPerSecondAndTheProgressIsLoaded) {
    engine::test::TestWorld tw(1, dir);
    tw.world().preferences().setFloat("NumberOfRepetationCount", 2.0f);
    tw.buildScene(levelScene(1));
    EXPECT_FLOAT_EQ(LevelManager::Instance->MilesStoneAchieved, 2.0f);
    // The progress is checked before this step and the frame rate after it: the one comes with the
    // build, the other with the first frame.
    tw.step();
    EXPECT_EQ(engine::time::targetFrameRate(), 60);
}

TEST_F(LevelManagerTest, ThePrefabLoaderIsPublishedBeforeTheLevelKeeperAsksForTheEffectsStore) {
    write("templates/GunEffects.json", R"({"name": "GunEffects"})");
    engine::test::TestWorld tw(1, dir);
    // Levels stands before Loader in the list, so the loader has to be published ahead of the
    // manager's request whatever their order in the scene.
    tw.buildScene(R"({"objects": [
        {"name": "Levels", "components": [{"type": "LevelManager", "levels": [{"totalTargets": 1}]}]},
        {"name": "Loader", "components": [{"type": "PrefabLoader", "gunsEffecStoreName": "GunEffects"}]}
    ]})");
    EXPECT_NE(tw.world().findObject("GunEffects"), nullptr) << "created at the scene's root";
    EXPECT_FALSE(tw.log().contains(engine::log::Level::Error, "found no PrefabLoader"));
}

TEST_F(LevelManagerTest, AMissingEffectsStoreIsReportedByName) {
    engine::test::TestWorld tw(1, dir);
    // No template named NoEffects is written, so the load must fail, and the error has to carry
    // the name to be of use.
    tw.buildScene(R"({"objects": [
        {"name": "Loader", "components": [{"type": "PrefabLoader", "gunsEffecStoreName": "NoEffects"}]},
        {"name": "Levels", "components": [{"type": "LevelManager", "levels": [{"totalTargets": 1}]}]}
    ]})");
    EXPECT_TRUE(
        tw.log().contains(engine::log::Level::Error, "Prefab not found in Resources folder: NoEffects"));
    EXPECT_EQ(LevelManager::Instance->currentLevel.totalTargets, 1) << "the level is still chosen";
}

}  // namespace
