/*
 * Runs the first-run tutorial in a tiny scene written by the test, so that planes, hints and the
 * stored flag can be checked without the full game. The fixture writes the scene into the test's
 * own folder, and each test opens a world on that folder, loads the scene and steps one frame
 * before it looks at anything. From there the tests call the tutorial's methods directly through
 * its static instance. Shots reach it only through MissionStats::CountShot, which decides whether
 * the fire control may go away.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "feedback/MissionStats.h"
#include "flow/GameInitialization.h"
#include "flow/LevelManager.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"
#include "weapons/Registration.h"
#include "weapons/ZoomSystem.h"

namespace {

// Only the zoom control starts active among the objects the tutorial switches, so a plane or drag
// hint that is on after the first frame was turned on by the tutorial, and a zoom control that is
// off was turned off by it. The quoted names in the Tutorial component must match the object names
// above them.
std::string tutorialScene(int totalTargets) {
    return R"({"objects": [
      {"name": "Levels", "components": [{"type": "LevelManager", "levels": [{"totalTargets": )" +
           std::to_string(totalTargets) + R"(}]}]},
      {"name": "Plane1", "active": false}, {"name": "Plane2", "active": false}, {"name": "Plane3", "active": false},
      {"name": "Release", "active": false}, {"name": "PressZoom", "active": false},
      {"name": "Zoom"}, {"name": "Drag", "active": false}, {"name": "Later", "active": false},
      {"name": "Tutorial", "components": [{"type": "GameInitialization",
        "firstPlane": "Plane1", "secondPlane": "Plane2", "thirdPlane": "Plane3",
        "releaseText": "Release", "PressZoomText": "PressZoom", "ZoomButton": "Zoom", "DragPanel": "Drag",
        "secondTimeData": ["Later"]}]}
    ]})";
}

class GameInitializationTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        // The base class empties and creates the folder, so it has to run before the scene is
        // written.
        FlowTest::SetUp();
        write("scenes/Gameplay.json", tutorialScene(3));
    }
    static bool isOn(engine::test::TestWorld& tw, const char* name) {
        engine::SceneObject* found = tw.world().findObject(name);
        // A missing object fails here by name. Without this check the false returned below would
        // let an EXPECT_FALSE pass on a misspelled name.
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr && found->activeSelf();
    }
    static void destroyTarget() {
        // The count goes down before the call because the plane is chosen by the targets that
        // remain: 3 shows Plane1, 2 shows Plane2, 1 shows Plane3, and 0 ends the tutorial.
        LevelManager::Instance->currentLevel.totalTargets -= 1;
        GameInitialization::instance->ActivePlane();
    }
};

TEST_F(GameInitializationTest, TheFirstRunShowsOnePlanePerRemainingTargetThenStoresTheFlag) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    EXPECT_TRUE(isOn(tw, "Plane1"));
    EXPECT_TRUE(isOn(tw, "Drag"));
    EXPECT_FALSE(isOn(tw, "Zoom"));
    EXPECT_FALSE(isOn(tw, "Later"));

    destroyTarget();
    EXPECT_TRUE(isOn(tw, "Plane2"));
    destroyTarget();
    EXPECT_TRUE(isOn(tw, "Plane3"));
    EXPECT_FALSE(tw.world().preferences().hasKey("IsFirstTime"));

    destroyTarget();
    EXPECT_FALSE(isOn(tw, "Drag"));
    EXPECT_TRUE(tw.log().contains("done"));
    EXPECT_EQ(tw.world().preferences().getInt("IsFirstTime"), 1);

    // Loaded again in the same world, whose preferences now hold the flag, so this is the second
    // run: the secondTimeData object comes on and the tutorial turns itself off.
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    EXPECT_TRUE(isOn(tw, "Later"));
    EXPECT_FALSE(isOn(tw, "Tutorial"));
    EXPECT_FALSE(isOn(tw, "Plane1"));
    EXPECT_FALSE(isOn(tw, "Drag"));
}

TEST_F(GameInitializationTest, ATutorialLevelWithoutOneToThreeTargetsEndsAtOnce) {
    for (int targets : {0, 4, 7}) {
        // Overwrites the scene from SetUp, so it must come before the load. The counts lie on both
        // sides of the range of one to three that has planes.
        write("scenes/Gameplay.json", tutorialScene(targets));
        engine::test::TestWorld tw(1, dir);
        ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
        tw.step();
        EXPECT_FALSE(isOn(tw, "Drag")) << targets << " targets";
        EXPECT_FALSE(isOn(tw, "Plane1")) << targets << " targets";
        EXPECT_EQ(tw.world().preferences().getInt("IsFirstTime"), 1) << targets << " targets";
        tw.advance(0.2);
        EXPECT_TRUE(isOn(tw, "Zoom")) << targets << " targets: the fire control comes back";
        EXPECT_NEAR(tw.world().findObject("Zoom")->transform().localScale().x, 0.87625f, 1e-4f);
    }
}

TEST_F(GameInitializationTest, TheDragHintReturnsOnceBetweenTwoShowingsOfTheZoomControl) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    // Both references are used to the end of the test, which therefore never loads the scene a
    // second time.
    GameInitialization& tutorial = *GameInitialization::instance;
    engine::SceneObject& drag = *tw.world().findObject("Drag");

    tutorial.EnableTheSniper();
    tw.advance(0.2);
    EXPECT_TRUE(isOn(tw, "Zoom"));
    EXPECT_FALSE(isOn(tw, "PressZoom")) << "no fire control to press, so no hint to press it";
    EXPECT_NEAR(tw.world().findObject("Zoom")->transform().localScale().x, 0.87625f, 1e-4f);

    // Until a shot is made the drag hint stays away and the fire control stays.
    tutorial.EnableTheDragPanel();
    // Longer than the 1 s delay, so the hint is missing for want of a shot and not because it is
    // still waiting.
    tw.advance(1.1);
    EXPECT_FALSE(drag.activeSelf()) << "no shot yet";
    EXPECT_NEAR(tw.world().findObject("Zoom")->transform().localScale().x, 0.87625f, 1e-4f);

    MissionStats::CountShot();
    drag.setActive(false);
    tutorial.EnableTheDragPanel();
    // 0.9 s and then 0.2 s make 1.1 s, which puts the 1 s delay between the two checks.
    tw.advance(0.9);
    EXPECT_FALSE(drag.activeSelf()) << "not before 1 s of game time";
    tw.advance(0.2);
    EXPECT_TRUE(drag.activeSelf());
    EXPECT_FALSE(isOn(tw, "PressZoom"));
    // The control counts as put away when its scale is 0, so its active flag alone would not tell.
    EXPECT_NEAR(tw.world().findObject("Zoom")->transform().localScale().x, 0.0f, 1e-4f);

    // Turned off by hand, so that a second showing would be noticed.
    drag.setActive(false);
    tutorial.CallDragPanelWithDelay();
    EXPECT_FALSE(drag.activeSelf()) << "only once until the zoom control is shown again";

    // Showing the zoom control allows the hint once more and the shot meets its other condition,
    // which leaves tutorialEnded as the only thing holding it back.
    tutorial.EnableTheSniper();
    MissionStats::CountShot();
    tutorial.tutorialEnded = true;
    tutorial.CallDragPanelWithDelay();
    EXPECT_FALSE(drag.activeSelf()) << "never once the tutorial has ended";
}

TEST_F(GameInitializationTest, TheZoomHintsFollowTheScope) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    GameInitialization& tutorial = *GameInitialization::instance;
    tutorial.enableSniperWithTouch();
    tw.advance(0.9);
    EXPECT_FALSE(isOn(tw, "Zoom"));
    tw.advance(0.2);
    EXPECT_TRUE(isOn(tw, "Zoom"));

    tutorial.ReleaseTheZoomButton();
    EXPECT_TRUE(isOn(tw, "Release"));
    tutorial.DisableTheZoomButton();
    tw.advance(0.2);
    EXPECT_TRUE(isOn(tw, "Release")) << "a release that made no shot leaves the control and its hint";
    EXPECT_NEAR(tw.world().findObject("Zoom")->transform().localScale().x, 0.87625f, 1e-4f);

    // The same call as before, now with a shot counted, so the shot alone makes the difference.
    MissionStats::CountShot();
    tutorial.DisableTheZoomButton();
    tw.advance(0.2);
    EXPECT_FALSE(isOn(tw, "Release"));
    EXPECT_FALSE(isOn(tw, "PressZoom"));
    EXPECT_NEAR(tw.world().findObject("Zoom")->transform().localScale().x, 0.0f, 1e-4f);
}

TEST_F(GameInitializationTest, ThePressHintStaysAwayWhileTheFireControlIsPressed) {
    // The base fixture registers only engine and flow types, and ZoomSystem must be known before
    // the scene that uses it is loaded.
    registerWeaponsComponents(engine::ComponentRegistry::global());
    std::string scene = tutorialScene(3);
    const std::string later = R"("secondTimeData": ["Later"])";
    // The searched text must stay exactly as tutorialScene writes it, since replace throws when
    // find comes back with no position. The second replace has length 0 and so only inserts the
    // new object ahead of the Tutorial.
    scene.replace(scene.find(later), later.size(), later + R"(, "zoomSystem": "FireButton")");
    scene.replace(scene.find("{\"name\": \"Tutorial\""), 0,
                  R"({"name": "FireButton", "components": [{"type": "ZoomSystem"}]}, )");
    write("scenes/Gameplay.json", scene);
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step();
    GameInitialization& tutorial = *GameInitialization::instance;
    ASSERT_TRUE(tutorial.zoomSystem);

    // The flag is set directly, with no input involved, and the same call is made with it on and
    // then off.
    tutorial.zoomSystem->isZoomPressed = true;
    tutorial.EnableTheSniper();
    EXPECT_FALSE(isOn(tw, "PressZoom"));
    tutorial.zoomSystem->isZoomPressed = false;
    tutorial.EnableTheSniper();
    EXPECT_TRUE(isOn(tw, "PressZoom"));
}

}  // namespace
