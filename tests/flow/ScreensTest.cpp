/*
 * Checks how the screens follow the game's state: from boot to home, from home into a mission, and
 * from play to the won or lost panel. Some tests load the real Boot or Gameplay scene and tap its
 * buttons, while others build a small scene from JSON and drive it through
 * GameController::changeGameState or UIManager::TapToPlay. Delayed reactions are reached by
 * advancing the world's time, and results are read from active objects, texts, component fields
 * and the log. Managers are reached through static instances, so a test uses them only after its
 * scene has been loaded and stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/Registration.h"
#include "enemies/Registration.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "feedback/MissionStats.h"
#include "feedback/Registration.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "health/HealthManager.h"
#include "health/Registration.h"
#include "services/Registration.h"
#include "settings/Registration.h"
#include "store_weapons/Registration.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"
#include "weapons/Registration.h"

namespace {

class ScreensTest : public flow_test::FlowTest {
protected:
    // Scenes name their components by type string, so the types have to be registered before a
    // test loads or builds one. An unknown type is logged as a warning, which the first test below
    // treats as a failure.
    void SetUp() override {
        FlowTest::SetUp();
        registerHealthComponents(engine::ComponentRegistry::global());
        registerFeedbackComponents(engine::ComponentRegistry::global());
        registerEnemiesComponents(engine::ComponentRegistry::global());
        registerWeaponsComponents(engine::ComponentRegistry::global());
        registerServicesComponents(engine::ComponentRegistry::global());
        registerEconomyComponents(engine::ComponentRegistry::global());
        registerStoreWeaponsComponents(engine::ComponentRegistry::global());
        registerSettingsComponents(engine::ComponentRegistry::global());
    }

    // True only when the object and all its parents are active. A missing object fails the test
    // here as well as returning false, so a mistyped path cannot satisfy an EXPECT_FALSE on the
    // result.
    static bool isOn(engine::test::TestWorld& tw, const char* path) {
        engine::SceneObject* object = tw.world().findObject(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr && object->activeInHierarchy();
    }

    // Taps the middle of an interface element, as the player would.
    static void tapOn(engine::test::TestWorld& tw, const char* path) {
        // The ASSERT checks leave only this helper, not the calling test, which carries on without
        // the tap having happened.
        engine::SceneObject* object = tw.world().findObject(path);
        ASSERT_NE(object, nullptr) << path;
        auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform());
        ASSERT_NE(rect, nullptr) << path << " is not an interface element";
        tw.tap(rect->screenRect().center());
    }
};

// The four panels, the scope controls and the managers the screens talk to.
constexpr const char* kPanelsScene = R"({"objects": [
  {"name": "Controller", "components": [{"type": "GameController"}]},
  {"name": "Zoom"},
  {"name": "Manager", "components": [{"type": "GameManager", "zoomSystem": "Zoom"}]},
  {"name": "Home"}, {"name": "Play", "active": false}, {"name": "Won", "active": false},
  {"name": "Lost", "active": false},
  {"name": "Screens", "components": [{"type": "UIManager", "homePanel": "Home", "gamplayPanel": "Play",
    "competePanel": "Won", "levelFailPanel": "Lost"}]}
]})";

TEST_F(ScreensTest, TheRealGameplaySceneOpensOnHomeAndTheFirstTapStartsMissionOne) {
    engine::test::TestWorld tw;  // the game's own content folder
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();

    // Any warning fails the test, apart from the one excused below. Lines of other levels are
    // passed over.
    for (const engine::log::Line& line : tw.log().lines()) {
        if (line.level != engine::log::Level::Warning) continue;
        // The sea and sky are drawn by the desktop renderer, which only the game's host registers.
        if (line.text.find("unknown component type \"Environment\"") != std::string::npos) continue;
        ADD_FAILURE() << "warning while loading the gameplay scene: " << line.text;
    }
    EXPECT_TRUE(isOn(tw, "Canvas/Home"));
    EXPECT_FALSE(isOn(tw, "Canvas/Gameplay"));
    EXPECT_FALSE(isOn(tw, "Levels/Level1"));
    EXPECT_TRUE(tw.log().contains("Home screen shown"));

    tapOn(tw, "Canvas/Home/PlayButton");

    // No step is run between the tap and these checks, so the switch of panels must be complete
    // when tapOn returns.
    EXPECT_FALSE(isOn(tw, "Canvas/Home"));
    EXPECT_TRUE(isOn(tw, "Canvas/Gameplay"));
    EXPECT_TRUE(isOn(tw, "Levels/Level1"));
    EXPECT_TRUE(isOn(tw, "Levels/Level1/Extras")) << "the level's objects of the Gameplay state";
    EXPECT_TRUE(isOn(tw, "Scenery/Islands")) << "the level's environment";
    ASSERT_TRUE(UIManager::instance->MissionNumber);
    EXPECT_EQ(UIManager::instance->MissionNumber->text, "Mission 1");
    const engine::Camera* view = engine::Camera::main();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view, LevelManager::Instance->mainCamera.get()) << "the player sees through the gun's camera";
}

// Starting play aims the off-screen arrows through the gun's camera; a lost mission's panel
// shows its tally with the time stopped at the defeat.
TEST_F(ScreensTest, PlayAimsTheArrowsThroughTheGunsCameraAndTheFailPanelShowsTheTally) {
    engine::test::TestWorld tw;
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    tapOn(tw, "Canvas/Home/PlayButton");
    auto* indicator = engine::findFirst<engine::OffScreenIndicator>(true);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->camera.get(), LevelManager::Instance->mainCamera.get());

    // Four seconds of play become TIME 0:04 in the tally. If the clock ran on through the wait for
    // the panel, it would reach 5.6 seconds and the text would no longer match.
    tw.advance(4.0);
    // Four shots and two hits give 2 / 4 = 50% accuracy. Only the hit passed true adds to the
    // kills, hence KILLS 1.
    for (int i = 0; i < 4; ++i) MissionStats::CountShot();
    MissionStats::CountHit(true);
    MissionStats::CountHit(false);
    GameController::changeGameState.invoke(GameState::Fail);
    // The fail panel appears 1.5 seconds after the state changes, so 1.6 is just past its delay.
    tw.advance(1.6);
    ASSERT_TRUE(isOn(tw, "Canvas/Fail/Box/Stats"));
    EXPECT_EQ(tw.world().findObject("Canvas/Fail/Box/Stats")->get<engine::Text>()->text,
              "KILLS 1   TIME 0:04   ACCURACY 50%");
}

TEST_F(ScreensTest, TheBootSceneLeadsThroughTheLoadingBarToTheHomeScreen) {
    engine::test::TestWorld tw;
    ASSERT_TRUE(tw.world().scenes().loadNow("Boot"));
    tw.step();
    EXPECT_FALSE(tw.log().contains(engine::log::Level::Warning, "")) << "the boot scene loads cleanly";

    // Nothing is tapped: the boot scene has to fill its bar and change to the gameplay scene by
    // itself within these four seconds.
    tw.advance(4.0);

    EXPECT_EQ(engine::scenes::active().name, "Gameplay");
    EXPECT_TRUE(isOn(tw, "Canvas/Home"));
    EXPECT_TRUE(tw.log().contains("Home screen shown"));
}

TEST_F(ScreensTest, TheMissionNumberKeepsCountingWhileTheLevelRecordsRepeat) {
    engine::test::TestWorld tw;
    // Written before the scene loads. The mission label is the counter plus one, 25 + 1 = 26,
    // while the level record wraps round: 25 modulo 24 is 1, and counting from zero that is
    // Level2.
    tw.world().preferences().setInt("LevelNumber", 25);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();

    tapOn(tw, "Canvas/Home/PlayButton");

    EXPECT_EQ(UIManager::instance->MissionNumber->text, "Mission 26");
    EXPECT_TRUE(isOn(tw, "Levels/Level2")) << "counter 25 over twenty-four records plays the second";
    EXPECT_FALSE(isOn(tw, "Levels/Level1"));
}

TEST_F(ScreensTest, TheEndPanelsFollowTheirStateAfterTheirDelay) {
    struct Case {
        GameState state;
        double delaySeconds;
        const char* panel;
        const char* logLine;
    };
    // Each delay must match the time that the screen waits after its state begins. The checks
    // below look 0.1 seconds before and after it: at 2.9 and 3.1 seconds for Complete, at 1.4 and
    // 1.6 for Fail.
    for (const Case& c : {Case{GameState::Complete, 3.0, "Won", "Level complete screen shown"},
                          Case{GameState::Fail, 1.5, "Lost", "Level failed screen shown"}}) {
        SCOPED_TRACE(c.panel);
        // A new world for each case, so the second outcome starts again from the home panel rather
        // than from the first one's end panel.
        engine::test::TestWorld tw(1, dir);
        tw.buildScene(kPanelsScene);
        tw.step();
        // Play has to be on screen first, otherwise the later check that it stays during the delay
        // would prove nothing.
        GameController::changeGameState.invoke(GameState::Gameplay);
        tw.step();
        ASSERT_TRUE(isOn(tw, "Play"));

        GameController::changeGameState.invoke(c.state);
        // Checked before any time passes, because the scope controls do not wait for the panel's
        // delay.
        EXPECT_FALSE(isOn(tw, "Zoom")) << "scope controls go at once";
        tw.advance(c.delaySeconds - 0.1);
        EXPECT_TRUE(isOn(tw, "Play")) << "the gameplay panel stays during the outcome effects";
        EXPECT_FALSE(isOn(tw, c.panel));

        tw.advance(0.2);
        EXPECT_TRUE(isOn(tw, c.panel));
        EXPECT_FALSE(isOn(tw, "Play"));
        EXPECT_FALSE(isOn(tw, "Home"));
        EXPECT_TRUE(tw.log().contains(c.logLine));
    }
}

TEST_F(ScreensTest, StartingPlaySetsTheAimIconAndTheDamageStepForTheLoadedGun) {
    struct Case {
        const char* weapon;  // the operator's weapon component, or "" for a sniper
        int gunId;
        int minGunLevel;
        int maxGunLevel;
        const char* icon;
        bool scopeHidden;
        // 500 x 0.0008 is 0.4, so 1.44 stands for a multiplier of 3.6 and 0.48 for one of 1.2.
        float damageStep;  // PlayerHealthValue 500 x 0.0008 x multiplier
        const char* logLine;
    };
    // In these rows a gun whose id is below both ends of the level band gets the larger step and
    // logs MG, while one that reaches either end gets the smaller step and logs MG2. The band 3..2
    // has its ends reversed: gun 1 is below both, but gun 2 reaches the upper end and gets 0.48
    // although it is below 3. The machine gun rows keep gun 0 below the band and vary only
    // AutoShootMachineGun, which decides whether the scope is hidden.
    const std::vector<Case> cases = {
        {"", 2, 3, 5, "SniperIcon", false, 1.44f, "MG"},
        {"", 3, 3, 5, "SniperIcon", false, 0.48f, "MG2"},
        {"", 5, 3, 5, "SniperIcon", false, 0.48f, "MG2"},
        {"", 1, 3, 2, "SniperIcon", false, 1.44f, "MG"},
        {"", 2, 3, 2, "SniperIcon", false, 0.48f, "MG2"},
        {R"(, "components": [{"type": "WeaponBase", "AutoShootMachineGun": false}])", 0, 1, 2, "MGIcon", true,
         1.44f, "MG"},
        {R"(, "components": [{"type": "WeaponBase", "AutoShootMachineGun": true}])", 0, 1, 2, "MGIcon", false,
         1.44f, "MG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gun " + std::to_string(c.gunId) + " band " + std::to_string(c.minGunLevel) + ".." +
                     std::to_string(c.maxGunLevel) + (c.weapon[0] != '\0' ? " with a machine gun" : ""));
        engine::test::TestWorld tw(1, dir);
        // The weapon text begins with a comma because it continues the Soldier object right after
        // its name. An empty one leaves a soldier without components, which is the sniper case.
        tw.buildScene(std::string(R"({"objects": [
          {"name": "Controller", "components": [{"type": "GameController"}]},
          {"name": "Gun", "components": [{"type": "GunReferances", "gunId": )") +
                      std::to_string(c.gunId) + R"(}],
           "children": [{"name": "Soldier")" +
                      c.weapon + R"(}]},
          {"name": "Level", "active": false},
          {"name": "LevelKeeper", "components": [{"type": "LevelManager", "CurrentGun": "Gun",
            "soldier": "Gun/Soldier", "levels": [{"levelData": "Level", "totalTargets": 3,
            "PlayerHealthValue": 500, "minGunLevel": )" +
                      std::to_string(c.minGunLevel) + R"(, "maxGunLevel": )" + std::to_string(c.maxGunLevel) +
                      R"(}]}]},
          {"name": "Zoom"}, {"name": "SniperIcon", "active": false}, {"name": "MGIcon", "active": false},
          {"name": "Manager", "components": [{"type": "GameManager", "zoomSystem": "Zoom",
            "SniperIcon": "SniperIcon", "MachineGunIcon": "MGIcon"}]},
          {"name": "Health", "components": [{"type": "HealthManager"}]},
          {"name": "Screens", "components": [{"type": "UIManager"}]}
        ]})");
        tw.step();

        // This scene has no home button to tap, so play is started by calling the handler
        // directly.
        UIManager::instance->TapToPlay();
        tw.step();

        EXPECT_TRUE(isOn(tw, c.icon));
        EXPECT_EQ(GameManager::instance->playerGunBulletInstantiatePos.get(),
                  &tw.world().findObject("Gun/Soldier")->transform());
        auto* zoom = tw.world().findObject("Zoom");
        // The scope is hidden by scaling it to zero and not by deactivating it, so isOn would not
        // tell the difference. Comparing the two booleans also fails when the scope is hidden but
        // should be shown.
        EXPECT_EQ(zoom->transform().localScale().x == 0.0f, c.scopeHidden);
        EXPECT_FLOAT_EQ(engine::findFirst<HealthManager>()->playerHeathDecrease, c.damageStep);
        ASSERT_FALSE(tw.log().lines().empty());
        const auto& lines = tw.log().lines();
        // Searches from the newest line backwards, since other messages may follow the one that
        // names the chosen step.
        const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const engine::log::Line& line) {
            return line.text == "MG" || line.text == "MG2";
        });
        // Must stop the test here, because dereferencing rend() when neither line was logged is
        // undefined.
        ASSERT_NE(last, lines.rend());
        EXPECT_EQ(last->text, c.logLine);
    }
}

}  // namespace
