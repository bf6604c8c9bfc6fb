/*
 * Plays whole levels of the gameplay scene without returning fire and expects the enemies to win.
 * Each run goes through the same chain: startLevel loads the scene and taps play, playUntilLost
 * advances the world and returns the lowest base health it saw, and expectLostByTheEnemies judges
 * that number together with the managers' state. The helpers reach the running level through
 * static manager instances, so they need a started level in the world that the test has just made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/Registration.h"
#include "enemies/Registration.h"
#include "enemies/ShootingFromAeroplane.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "feedback/Registration.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/Registration.h"
#include "health/BaseHealthManager.h"
#include "health/HealthManager.h"
#include "health/Registration.h"
#include "services/Registration.h"
#include "settings/Registration.h"
#include "store_weapons/Registration.h"
#include "tests/support/TestWorld.h"
#include "weapons/Registration.h"

namespace {

// The real gameplay scene with the game's own content: play is tapped and nobody fires back.
class EnemyAttackTest : public ::testing::Test {
protected:
    // Component types must be known before a scene names them: an unknown one is logged as a
    // problem, which startLevel turns into a failure. No world is made here; each test builds its
    // own.
    void SetUp() override {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
        engine::registerEngineComponents(registry);
        registerFlowComponents(registry);
        registerFeedbackComponents(registry);
        registerHealthComponents(registry);
        registerEnemiesComponents(registry);
        registerWeaponsComponents(registry);
        registerServicesComponents(registry);
        registerEconomyComponents(registry);
        registerStoreWeaponsComponents(registry);
        registerSettingsComponents(registry);
    }

    // Loads the gameplay scene with the given saved progress and taps the play control.
    static void startLevel(engine::test::TestWorld& tw) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers must
        // check HasFatalFailure before they touch the level.
        ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
        tw.step();
        for (const engine::log::Line& line : tw.log().lines()) {
            if (!engine::log::isProblem(line.level)) continue;
            // The sea and sky are drawn by the desktop renderer, which only the game's host registers.
            if (line.text.find("unknown component type \"Environment\"") != std::string::npos) continue;
            ADD_FAILURE() << "while loading the gameplay scene: " << line.text;
        }
        engine::SceneObject* play = tw.world().findObject("Canvas/Home/PlayButton");
        ASSERT_NE(play, nullptr);
        auto* rect = dynamic_cast<engine::RectTransform*>(&play->transform());
        ASSERT_NE(rect, nullptr);
        tw.tap(rect->screenRect().center());
        tw.step();
        ASSERT_NE(LevelManager::Instance, nullptr);
    }

    // Valid only once startLevel has succeeded, since the instance is used without a null check.
    // The reference is to the live record, so later reads see the level change.
    static LevelInfo& level() { return LevelManager::Instance->currentLevel; }

    static std::vector<glm::vec3> enemyPositions() {
        std::vector<glm::vec3> found;
        for (const auto& enemy : level().EnemyAeroplanesList) {
            // An enemy that no longer exists is entered as the origin rather than skipped, so that
            // index i here still matches index i in the list.
            found.push_back(enemy ? enemy->transform().position() : glm::vec3(0.0f));
        }
        return found;
    }

    // Runs the level with nobody firing back until it is lost (or five minutes have passed),
    // and reports the lowest base health seen while the bases stood.
    static float playUntilLost(engine::test::TestWorld& tw) {
        // Health is a fraction, with 1 as full. Bases are read once per simulated second and
        // destroyed ones are skipped, so the result is the lowest of those readings and stays at
        // exactly 1 if no damage was ever seen.
        float lowestBase = 1.0f;
        for (int second = 0; second < 300 && !GameManager::instance->isLevelFailed; ++second) {
            tw.advance(1.0);
            // The revive offer comes before the defeat; nobody is there to take it.
            if (engine::SceneObject* giveUp = tw.world().findObject("Canvas/Revive/Box/GiveUpButton");
                giveUp != nullptr && giveUp->activeInHierarchy()) {
                tw.tap(dynamic_cast<engine::RectTransform&>(giveUp->transform()).screenRect().center());
            }
            for (const auto& base : level().PlayerBaseList) {
                if (!base) continue;
                if (const auto* health = base->get<BaseHealthManager>())
                    lowestBase = std::min(lowestBase, health->currentHealthValue);
            }
        }
        return lowestBase;
    }

    static void expectLostByTheEnemies(engine::test::TestWorld& tw, float lowestBase) {
        const HealthManager* health = engine::findFirst<HealthManager>();
        ASSERT_NE(health, nullptr);
        EXPECT_TRUE(GameManager::instance->isLevelFailed) << "the level is lost within five minutes";
        EXPECT_LE(health->playerCurrentHealth, 0.0f) << "the enemies wore the player's health down";
        EXPECT_LT(lowestBase, 1.0f) << "the bases were hit";
        // The defeat screen is not expected at the moment the level fails, so the log is read only
        // after two more seconds.
        tw.advance(2.0);
        EXPECT_TRUE(tw.log().contains("Level failed screen shown"));
    }
};

TEST_F(EnemyAttackTest, EveryLevelIsLostToItsFlyingShootingEnemiesWhenNobodyFiresBack) {
    for (int saved = 0; saved < 3; ++saved) {
        SCOPED_TRACE("saved level " + std::to_string(saved));
        // A fresh world for each round keeps one level's progress and losses out of the next. The
        // preferences are set before startLevel so that the loading scene already finds them.
        engine::test::TestWorld tw(7);
        tw.world().preferences().setInt("LevelNumber", saved);
        tw.world().preferences().setInt("IsFirstTime", 1);  // the tutorial is behind the player
        startLevel(tw);
        if (HasFatalFailure()) return;

        ASSERT_EQ(level().EnemyAeroplanesList.size(), static_cast<size_t>(level().totalTargets));
        for (const auto& enemy : level().EnemyAeroplanesList) {
            ASSERT_TRUE(enemy);
            EXPECT_TRUE(enemy->activeInHierarchy()) << enemy->path() << " takes part";
            EXPECT_LE(glm::length(enemy->transform().position()), 700.0f)
                << enemy->path() << " starts in the play area";
        }
        ASSERT_FALSE(level().PlayerBaseList.empty());

        // Positions are compared by index, which relies on the list keeping its length and order
        // over these three seconds. Each enemy must end more than 1 unit from where it began, so
        // one that circles back would not count as moving.
        const std::vector<glm::vec3> before = enemyPositions();
        tw.advance(3.0);
        const std::vector<glm::vec3> after = enemyPositions();
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_GT(glm::length(after[i] - before[i]), 1.0f)
                << level().EnemyAeroplanesList[i]->path() << " moves";
        }

        const float lowestBase = playUntilLost(tw);
        expectLostByTheEnemies(tw, lowestBase);
    }
}

TEST_F(EnemyAttackTest, TheFirstRunTutorialBringsItsAircraftInOneAtATime) {
    // Unlike the test above, this one leaves IsFirstTime unset, which is what makes the level
    // start with the tutorial.
    engine::test::TestWorld tw(3);
    startLevel(tw);
    if (HasFatalFailure()) return;

    ASSERT_EQ(level().totalTargets, 3);
    ASSERT_EQ(level().EnemyAeroplanesList.size(), 3u);
    const char* slots[] = {"Levels/Level1/TutorialPlanes/Plane1/Aircraft",
                           "Levels/Level1/TutorialPlanes/Plane2/Aircraft",
                           "Levels/Level1/TutorialPlanes/Plane3/Aircraft"};
    // Looks the aircraft up afresh on each call, and counts a missing one as not shown, so it can
    // be asked again after one has been destroyed.
    auto shown = [&](int i) {
        engine::SceneObject* aircraft = tw.world().findObject(slots[i]);
        return aircraft != nullptr && aircraft->activeInHierarchy();
    };
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));

    // The first aircraft falls: the tutorial counts it and brings in the second.
    engine::SceneObject* first = tw.world().findObject(slots[0]);
    ASSERT_NE(first, nullptr);
    auto* shooter = first->get<ShootingFromAeroplane>();
    ASSERT_NE(shooter, nullptr);
    shooter->DestoyThePlane();
    tw.advance(2.0);
    // One kill takes the count from 3 to 2. Bringing in the second aircraft does not raise it
    // again, because all three were listed from the start.
    EXPECT_EQ(level().totalTargets, 2);
    EXPECT_EQ(level().EnemyAeroplanesList.size(), 2u);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));

    const float lowestBase = playUntilLost(tw);
    expectLostByTheEnemies(tw, lowestBase);
}

}  // namespace
