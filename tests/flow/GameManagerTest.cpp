/*
 * Checks two duties of GameManager: dropping destroyed objects from the current level's lists, and
 * returning to the first scene on restart. One test destroys objects through the engine and
 * follows the lists frame by frame; the other loads a scene from disk, calls RestartButton through
 * the static instance and looks at what is active one step later.
 */
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using GameManagerTest = flow_test::FlowTest;

TEST_F(GameManagerTest, DestroyedTargetsAndBasesLeaveTheLevelsListsOneFrameLater) {
    engine::test::TestWorld tw(1, dir);
    tw.buildScene(R"({"objects": [
      {"name": "Heli1"}, {"name": "Heli2"}, {"name": "Boat"},
      {"name": "Levels", "components": [{"type": "LevelManager", "levels": [{"totalTargets": 2,
        "EnemyAeroplanesList": ["Heli1", "Heli2"], "PlayerBaseList": ["Boat"]}]}]},
      {"name": "Loader", "components": [{"type": "PrefabLoader"}]},
      {"name": "Manager", "components": [{"type": "GameManager"}]}
    ]})");
    tw.step();
    // currentLevel is a copy of the record in levels, so pruning it leaves levels[0] at two
    // entries.
    LevelInfo& level = LevelManager::Instance->currentLevel;
    ASSERT_EQ(level.EnemyAeroplanesList.size(), 2u);

    engine::destroy(*tw.world().findObject("Heli1"));
    engine::destroy(*tw.world().findObject("Boat"));
    tw.step();
    EXPECT_EQ(level.EnemyAeroplanesList.size(), 2u) << "destroyed at the end of this frame";
    // Between the two frames the entry is still there but no longer points to an object, so code
    // that walks the list must test each entry.
    EXPECT_FALSE(level.EnemyAeroplanesList[0]);
    tw.step();
    ASSERT_EQ(level.EnemyAeroplanesList.size(), 1u);
    EXPECT_EQ(level.EnemyAeroplanesList[0].get(), tw.world().findObject("Heli2"));
    EXPECT_TRUE(level.PlayerBaseList.empty());
    EXPECT_EQ(LevelManager::Instance->levels[0].EnemyAeroplanesList.size(), 2u)
        << "the record keeps its own list";
}

TEST_F(GameManagerTest, RestartGoesBackToTheBootScene) {
    write("scenes/Boot.json", R"({"objects": [{"name": "BootMarker"}]})");
    write("scenes/Gameplay.json",
          R"({"objects": [{"name": "Manager", "components": [{"type": "GameManager"}]}]})");
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    // Without a PrefabLoader in the scene the manager logs an error and carries on; restart still
    // works.
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "found no PrefabLoader"));
    GameManager::instance->RestartButton();
    tw.step();
    EXPECT_EQ(engine::scenes::active().buildIndex, 0);
    EXPECT_NE(tw.world().findObject("BootMarker"), nullptr);
    EXPECT_EQ(GameManager::instance, nullptr) << "cleared with its scene";
}

}  // namespace
