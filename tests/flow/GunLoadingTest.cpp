/*
 * Checks how the saved gun gets from a template file into the running level. SelectedVehicleId
 * picks a slot in PrefabLoader's gunSetup, the gun is placed at one of the level's two positions
 * and takes over the aim limits found there, and its camera points and soldier end up in
 * LevelManager, where the tests read them. One more test covers the level's own base and plane
 * templates. SetUp writes the gun templates before a world is built, and each case gets a fresh
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "flow/GunReferances.h"
#include "flow/LevelManager.h"
#include "flow/PrefabLoader.h"
#include "flow/SwipeRotate.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"

namespace {

// A gun template; isGun guns stand at the sniper position when the level has one.
std::string gunTemplate(const std::string& name, bool isGun) {
    // The template's own limits of 1 and -1 and its speed of 1 match none of the expected values,
    // so a gun that keeps them fails the aim checks.
    return R"({"name": ")" + name +
           R"(", "children": [{"name": "CamStart"}, {"name": "CamZoom"}, {"name": "Soldier"}],
        "components": [
          {"type": "GunReferances", "gunId": 2, "isGun": )" +
           (isGun ? "true" : "false") + R"(,
           "cameraStartPos": "CamStart", "cameraZoomPos": "CamZoom", "soldier": "Soldier"},
          {"type": "SwipeRotate", "rotationSpeed": 1, "maxRotationX": 1, "minRotationX": -1,
           "maxRotationY": 1, "minRotationY": -1}]})";
}

// The gameplay scene around the gun: one level with its ordinary gun position (limits 10/-10,
// 70/-70) on a deck, optionally a sniper position (limits 30/-30, 40/-40) on a tower.
std::string gameplayScene(bool withSniperPos, int selectedGunSlots = 2) {
    // Two slots give a list in which both guns have templates; another number gives a single name
    // with no template behind it.
    std::string gunSetup = selectedGunSlots == 2 ? R"(["Cannon", "Rifle"])" : R"(["Missing"])";
    // SniperPos stays in the scene even without withSniperPos; only the level's reference to it
    // goes, so the gun has to follow the reference and not the object. The two places differ in
    // position, rotation and scale, which lets a copied pose show where it came from.
    return std::string(R"({"objects": [
      {"name": "Loader", "components": [{"type": "PrefabLoader", "gunSetup": )") +
           gunSetup + R"(}]},
      {"name": "Level", "children": [
        {"name": "Deck", "children": [{"name": "GunPos", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
          "components": [{"type": "swipeValuesContainer", "maxRotationX": 10, "minRotationX": -10,
                          "maxRotationY": 70, "minRotationY": -70}]}]},
        {"name": "Tower", "children": [{"name": "SniperPos", "transform": {"position": [0, 9, 0], "scale": [2, 2, 2]},
          "components": [{"type": "swipeValuesContainer", "maxRotationX": 30, "minRotationX": -30,
                          "maxRotationY": 40, "minRotationY": -40}]}]}]},
      {"name": "Levels", "components": [{"type": "LevelManager", "MobileControllSpeed": 12,
        "levels": [{"totalTargets": 3, "levelData": "Level", "gunSetupPos": "Level/Deck/GunPos")" +
           (withSniperPos ? R"(, "gunSetupPosSniper": "Level/Tower/SniperPos")" : "") + R"(}]}]},
      {"name": "Manager", "components": [{"type": "GameManager"}]}
    ]})";
}

class GunLoadingTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        write("templates/Cannon.json", gunTemplate("Cannon", false));
        write("templates/Rifle.json", gunTemplate("Rifle", true));
    }
};

TEST_F(GunLoadingTest, TheSavedGunStandsInItsPlaceWithThatPlacesAimLimits) {
    struct Case {
        // A slot in gunSetup: 0 is Cannon, 1 is Rifle. Further down, one limit per axis is enough
        // because the places use opposite pairs, such as 30 and -30.
        int selected;
        bool levelHasSniperPos;
        const char* expectedParent;
        float expectedMaxX;
        float expectedMinY;
    };
    const Case cases[] = {
        {1, true, "Tower", 30, -40},  // a sniper gun at the sniper position
        {1, false, "Deck", 10, -70},  // a sniper gun in a level without one
        {0, true, "Deck", 10, -70},   // an ordinary gun ignores the sniper position
    };
    for (const Case& c : cases) {
        engine::test::TestWorld tw(1, dir);
        tw.world().preferences().setInt("SelectedVehicleId", c.selected);
        tw.buildScene(gameplayScene(c.levelHasSniperPos));
        tw.step();
        const std::string what = "gun " + std::to_string(c.selected) +
                                 (c.levelHasSniperPos ? " with" : " without") + " a sniper position";

        LevelManager& levels = *LevelManager::Instance;
        ASSERT_TRUE(levels.CurrentGun) << what;
        engine::SceneObject& gun = *levels.CurrentGun;
        // The gun becomes a sibling of the position object, under the same parent, so their local
        // values can be compared directly.
        engine::Transform* parent = gun.transform().parent();
        ASSERT_NE(parent, nullptr) << what;
        EXPECT_EQ(parent->object().name(), c.expectedParent) << what;
        const engine::Transform& place =
            *parent->find(std::string(c.expectedParent) == "Tower" ? "SniperPos" : "GunPos");
        EXPECT_EQ(gun.transform().localPosition(), place.localPosition()) << what;
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // abs accepts both.
        EXPECT_NEAR(std::abs(glm::dot(gun.transform().localRotation(), place.localRotation())), 1.0f, 1e-5f)
            << what;
        EXPECT_EQ(gun.transform().localScale(), place.localScale()) << what;

        const SwipeRotate& aimer = *gun.get<SwipeRotate>();
        EXPECT_FLOAT_EQ(aimer.maxRotationX, c.expectedMaxX) << what;
        EXPECT_FLOAT_EQ(aimer.minRotationX, -c.expectedMaxX) << what;
        EXPECT_FLOAT_EQ(aimer.minRotationY, c.expectedMinY) << what;
        EXPECT_FLOAT_EQ(aimer.maxRotationY, -c.expectedMinY) << what;
        // The speed comes from the level manager's MobileControllSpeed of 12, not from the place
        // or the template.
        EXPECT_FLOAT_EQ(aimer.rotationSpeed, 12.0f) << what;

        EXPECT_EQ(levels.cameraNeutralPos.get(), gun.transform().find("CamStart")) << what;
        EXPECT_EQ(levels.cameraZoomPos.get(), gun.transform().find("CamZoom")) << what;
        EXPECT_EQ(levels.soldier.get(), &gun.transform().find("Soldier")->object()) << what;
        EXPECT_TRUE(tw.log().contains("degubb2")) << what;
    }
}

TEST_F(GunLoadingTest, NoSavedGunLoadsTheFirst) {
    engine::test::TestWorld tw(1, dir);
    tw.buildScene(gameplayScene(true));
    tw.step();
    ASSERT_TRUE(LevelManager::Instance->CurrentGun);
    // isGun false marks the Cannon in slot 0, although the level offers a sniper position.
    EXPECT_EQ(LevelManager::Instance->CurrentGun->get<GunReferances>()->isGun, false);
}

TEST_F(GunLoadingTest, AMissingGunIsReportedByNameAndNothingIsPlaced) {
    engine::test::TestWorld tw(1, dir);
    tw.buildScene(gameplayScene(true, 1));
    tw.step();
    EXPECT_TRUE(
        tw.log().contains(engine::log::Level::Error, "Prefab not found in Resources folder: Missing"));
    EXPECT_FALSE(LevelManager::Instance->CurrentGun);
}

TEST_F(GunLoadingTest, ASavedGunOutsideTheListPlaysTheFirstAndKeepsTheSave) {
    // With two slots, 0 and 1 are valid: 2 is the first past the end, 9 lies far beyond it and -1
    // below. The saved number must survive, so the fallback to the first gun may not write it
    // back.
    for (int saved : {2, 9, -1}) {
        SCOPED_TRACE(saved);
        engine::test::TestWorld tw(1, dir);
        tw.world().preferences().setInt("SelectedVehicleId", saved);
        tw.buildScene(gameplayScene(true));
        tw.step();
        ASSERT_TRUE(LevelManager::Instance->CurrentGun);
        EXPECT_EQ(LevelManager::Instance->CurrentGun->name(), "Cannon");
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "playing gun 0 instead"));
        EXPECT_EQ(tw.world().preferences().getInt("SelectedVehicleId"), saved);
    }
}

TEST_F(GunLoadingTest, TheLevelsTemplatesAreCreatedUnderTheirParents) {
    write("templates/Planes.json", R"({"name": "Planes"})");
    write("templates/Bases.json", R"({"name": "Bases"})");
    struct Case {
        const char* bases;
        const char* planes;
        bool expectBases;
        bool expectPlanes;
        const char* error;
    };
    // The outcome is not symmetrical: without the planes template neither object is created, while
    // a missing bases template costs only the bases. A null error means that no message is
    // checked.
    const Case cases[] = {
        {"Bases", "Planes", true, true, nullptr},
        {"Bases", "NoPlanes", false, false, "Prefab not found in Resources folder: NoPlanes"},
        {"NoBases", "Planes", false, true, "Prefab not found in Resources folder: NoBases"},
    };
    for (const Case& c : cases) {
        engine::test::TestWorld tw(1, dir);
        tw.buildScene(std::string(R"({"objects": [
          {"name": "Loader", "components": [{"type": "PrefabLoader"}]},
          {"name": "Level"}, {"name": "Sky"},
          {"name": "Levels", "components": [{"type": "LevelManager", "levels": [{"totalTargets": 3,
            "levelData": "Level", "planesParent": "Sky", "PlayerBasePrefabsName": ")") +
                      c.bases + R"(", "planesPrefabName": ")" + c.planes + R"("}]}]}]})");
        // Called directly, before a first step. The paths looked up below also prove the parents:
        // bases under levelData, planes under planesParent.
        PrefabLoader::instance->LoadResourcesData();
        EXPECT_EQ(tw.world().findObject("Level/Bases") != nullptr, c.expectBases)
            << c.bases << " " << c.planes;
        EXPECT_EQ(tw.world().findObject("Sky/Planes") != nullptr, c.expectPlanes)
            << c.bases << " " << c.planes;
        if (c.error) {
            EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, c.error));
        }
    }
}

}  // namespace
