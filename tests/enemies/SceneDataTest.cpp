/*
 * Builds the enemies' example templates in a small scene and checks that they load cleanly and
 * work together. The fixture supplies the managers and a world that reads the example content,
 * create turns a template name into an object, and contentWarnings gathers what the log says
 * against the templates. One test builds each example alone; the other assembles a level from four
 * of them, lets it run and then shoots planes down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enemies/AutoMachineGuns.h"
#include "enemies/HighAltitudeBombs.h"
#include "enemies/Registration.h"
#include "enemies/ShootingFromAeroplane.h"
#include "enemies/TorpedoRocket.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "feedback/Registration.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "health/HealthManager.h"
#include "health/Registration.h"
#include "tests/support/TestWorld.h"

namespace {

// The example templates of the enemies, as the content author is given them.
std::filesystem::path exampleContent() { return std::filesystem::path(__FILE__).parent_path() / "content"; }

struct EnemyTemplates : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerFeedbackComponents(engine::ComponentRegistry::global());
        registerHealthComponents(engine::ComponentRegistry::global());
        registerEnemiesComponents(engine::ComponentRegistry::global());
        tw.create("Controller").add<GameController>();
        tw.create("Game").add<GameManager>();
        levels = &tw.create("Levels").add<LevelManager>();
        health = &tw.create("Health").add<HealthManager>();
    }

    // A missing template is recorded as a failure but does not stop the test, because ASSERT
    // cannot be used in a function that returns a value. Callers get null and must check it if
    // they use the result.
    engine::SceneObject* create(const std::string& name) {
        const engine::Template* found = tw.world().resources().loadTemplate(name);
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? engine::instantiate(*found) : nullptr;
    }

    // Keeps only problem lines that mention a template path, so other warnings do not count.
    // Returning the texts lets a failed comparison with an empty list print them.
    std::vector<std::string> contentWarnings() {
        std::vector<std::string> found;
        for (const auto& line : tw.log().lines()) {
            if (engine::log::isProblem(line.level) && line.text.find("templates/") != std::string::npos)
                found.push_back(line.text);
        }
        return found;
    }

    // Being a member, the world exists before SetUp runs, already pointed at the content folder
    // beside this source file.
    engine::test::TestWorld tw{1, exampleContent()};
    LevelManager* levels = nullptr;
    HealthManager* health = nullptr;
};

TEST_F(EnemyTemplates, EveryExampleBuildsWithoutAContentWarning) {
    for (const char* name : {"EnemyBullet", "TurretBullet", "BigExplosion", "SmokePuff", "EnemyPlanes",
                             "EnemyHelicopters", "EnemyDrones", "EnemyTorpedoes", "EnemyBombers", "HighBomb",
                             "EnemyRocketThrower", "EnemyRocket", "PlayerBases"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* made = create(name);
        ASSERT_NE(made, nullptr);
        // Removed at once, so that no example is built in the company of an earlier one.
        engine::destroyNow(*made);
    }
    EXPECT_EQ(contentWarnings(), std::vector<std::string>{});
}

TEST_F(EnemyTemplates, ALevelBuiltFromTheExamplesPlays) {
    // The level's figures are set before anything is created, so that they are in place at the
    // first step, after which the lists are checked.
    levels->currentLevel.totalTargets = 2;
    levels->currentLevel.PlayerHealthValue = 10.0f;
    create("PlayerBases");
    create("EnemyPlanes");
    create("EnemyTorpedoes");
    create("EnemyBombers");
    tw.step();
    const LevelInfo& level = levels->currentLevel;
    EXPECT_EQ(level.PlayerBaseList.size(), 2u);
    ASSERT_EQ(level.EnemyAeroplanesList.size(), 4u) << "two planes, the torpedo and the bomber";

    tw.advance(9.0);
    EXPECT_LT(health->playerCurrentHealth, 1.0f) << "the planes opened fire and the torpedo reached the boat";
    EXPECT_FALSE(tw.world().findAll<HighAltitudeBombs>().empty()) << "the bomber dropped its bombs";

    // This walks the live list, so it relies on DestoyThePlane not removing entries during the
    // call; the shorter list is checked two seconds later. Enemies without that component, such as
    // the torpedo, are passed over.
    for (const auto& enemy : level.EnemyAeroplanesList) {
        if (auto* plane = enemy->get<ShootingFromAeroplane>()) plane->DestoyThePlane();
    }
    tw.advance(2.0);
    ASSERT_EQ(level.EnemyAeroplanesList.size(), 1u);
    EXPECT_NE(level.EnemyAeroplanesList[0]->get<TorpedoRocket>(), nullptr);
    for (AutoMachineGuns* turret : tw.world().findAll<AutoMachineGuns>()) EXPECT_FALSE(turret->enabled());
    EXPECT_EQ(contentWarnings(), std::vector<std::string>{});
}

}  // namespace
