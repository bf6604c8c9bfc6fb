#include <functional>
#include <string>
#include <vector>

#include "enemies/LevelTargets.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/IndicatorTarget.h"
#include "feedback/MissionStats.h"
#include "feedback/ThreatMarks.h"
#include "tests/weapons/WeaponScene.h"

namespace {

struct CrosshairAndBurstTest : WeaponScene {};

TEST_F(CrosshairAndBurstTest, SceneryUnderTheCrosshairKeepsTheLastEnemyAndEmptySkyClearsIt) {
    tw.step();
    engine::SceneObject& enemy = plane("Plane");
    tw.step();
    ASSERT_EQ(detector->lastObject.get(), &enemy);
    EXPECT_TRUE(detector->ObjectFound);

    // The play area's walls stand across the ray, as in the gameplay scene: triggers on the
    // layer that ray casts skip.
    engine::SceneObject& wall = tw.create("EndBoundries");
    wall.setLayer(engine::physics::kIgnoreRaycastLayer);
    wall.transform().setPosition({0, 0, 700});
    auto& wallCollider = wall.add<engine::BoxCollider>();
    wallCollider.size = glm::vec3(1400.0f, 320.0f, 20.0f);
    wallCollider.isTrigger = true;

    enemy.transform().setPosition({300, 0, 50});
    engine::SceneObject& water = tw.create("Water");
    water.transform().setPosition({0, 0, 30});
    auto& waterCollider = water.add<engine::BoxCollider>();
    waterCollider.size = glm::vec3(10.0f);
    waterCollider.isTrigger = true;
    tw.step();
    EXPECT_EQ(detector->lastObject.get(), &enemy) << "a hit on the sea leaves the find";
    EXPECT_TRUE(detector->ObjectFound);

    engine::destroyNow(water);
    tw.step();
    EXPECT_FALSE(detector->lastObject) << "empty sky, with the play area's wall behind it";
    EXPECT_FALSE(detector->ObjectFound);
}

// The detector leaves its ray out when the ray could change nothing; frame by frame its state
// must stay what a ray cast in every frame gives (the rule, worked out here beside it).
TEST_F(CrosshairAndBurstTest, TheDetectorSeesWhatARayEveryFrameWouldSee) {
    engine::Ref<engine::SceneObject> ruleFound;
    bool ruleObjectFound = false;
    auto castTheRule = [&] {
        auto hit = engine::physics::raycast(camera->viewportPointToRay(glm::vec2(0.5f, 0.5f)),
                                            detector->raycastDistance);
        if (!hit) {
            ruleFound = nullptr;
            ruleObjectFound = false;
        } else if (hit->object && hit->object->compareTag("helicopter")) {
            ruleFound = hit->object;
            ruleObjectFound = true;
        }
    };
    engine::SceneObject& water = tw.create("Water");
    water.transform().setPosition({0, 0, 30});
    engine::BoxCollider& waterBox = water.add<engine::BoxCollider>();
    waterBox.size = glm::vec3(10.0f);
    water.setActive(false);
    engine::SceneObject* enemy = nullptr;

    // What happens before each frame: the home screen, scenery, an enemy that comes and goes.
    const std::vector<std::function<void()>> frames = {
        [] {},
        [&] { water.setActive(true); },
        [&] { water.setActive(false); },
        [&] {
            enemy = &plane("Plane", {300, 0, 50});
        },
        [&] {
            enemy->transform().setPosition({0, 0, 50});
        },
        [&] { water.setActive(true); },
        [&] {
            enemy->transform().setPosition({300, 0, 50});
        },
        [&] { engine::destroyNow(*enemy); },
        [] {},
        [&] { water.setActive(false); },
        [] {},
        [&] {
            enemy = &plane("SecondPlane", {0, 0, 60});
        },
        [&] { engine::destroyNow(*enemy); },
        [] {},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        frames[i]();
        tw.step();
        castTheRule();
        EXPECT_EQ(detector->lastObject.get(), ruleFound.get());
        EXPECT_EQ(detector->ObjectFound, ruleObjectFound);
    }
}

TEST_F(CrosshairAndBurstTest, AReleaseBurstOutrunsTheMagazineAndDestroysTheTargetOutright) {
    giveWeapon(true);
    magazine->reloadAfter = 5;
    engine::SceneObject& enemy = plane("Plane");
    enemy.add<EnemyHealth>().playerRemainingHealth = 50;
    tw.step();

    zoom->MouseUpCalled();
    // One bullet a frame; the burst does not stop for the reloads it starts.
    advance(0.3);
    EXPECT_EQ(magazine->bulletsAvailable, 988);
    EXPECT_EQ(magazine->reloadAfter, 3) << "12 bullets through a magazine of 5: two refills and 3 left";
    EXPECT_TRUE(magazine->isLoadingBullets);
    EXPECT_EQ(button->transform().localScale(), glm::vec3(0.0f)) << "the fire button hides while reloading";
    EXPECT_FALSE(isBeingDestroyed(enemy));
    advance(0.2);
    EXPECT_TRUE(isBeingDestroyed(enemy)) << "0.2 after the burst, whatever its hit counter says";
}

TEST_F(CrosshairAndBurstTest, ABurstAtAPathFollowerStopsItsPathAndMarksItDestroyed) {
    giveWeapon(true);
    engine::SceneObject& enemy = plane("Plane");
    auto& counter = enemy.add<EnemyHealth>();
    enemy.add<engine::tween::TweenPath>();
    tw.step();
    zoom->StartBrustAttacks();
    advance(0.5);
    EXPECT_EQ(enemy.get<engine::tween::TweenPath>(), nullptr);
    EXPECT_TRUE(counter.IsDestroyed);
    EXPECT_TRUE(isBeingDestroyed(enemy));
}

TEST_F(CrosshairAndBurstTest, CrosshairFireDestroysAnEnemyWithCounterThreeAtTheFourthShot) {
    giveWeapon(false);
    engine::SceneObject& enemy = plane("Plane");
    auto& counter = enemy.add<EnemyHealth>();
    counter.playerRemainingHealth = 3;
    // One shot starts every frame while the enemy stays under the crosshair; each reaches it 0.2 s later.
    for (int frame = 0; frame < 120 && counter.playerRemainingHealth >= 0; ++frame) {
        ASSERT_FALSE(isBeingDestroyed(enemy)) << "counter " << counter.playerRemainingHealth;
        tw.step();
    }
    EXPECT_EQ(counter.playerRemainingHealth, -1);
    EXPECT_TRUE(counter.CanBeDestroyed);
    EXPECT_TRUE(isBeingDestroyed(enemy));
}

// Every shot that lands counts as a hit, the one that brings the enemy down as its kill, and the
// shots at the falling wreck after it are hits but no second kill; a kill leaves the others
// flying and takes the wreck off the off-screen arrows.
TEST_F(CrosshairAndBurstTest, CrosshairFireTalliesEveryHitAndTheOneKill) {
    giveWeapon(false);
    MissionStats::Begin(0.0);
    engine::SceneObject& enemy = plane("Plane");
    engine::SceneObject& other = plane("Elsewhere", {300, 0, 50});
    auto& counter = enemy.add<EnemyHealth>();
    counter.playerRemainingHealth = 3;
    MarkEnemyTargets(levels->currentLevel.EnemyAeroplanesList);
    EXPECT_EQ(TargetsStillFlying(levels->currentLevel), 2);
    for (int frame = 0; frame < 120 && !isBeingDestroyed(enemy); ++frame) tw.step();
    ASSERT_TRUE(isBeingDestroyed(enemy));
    EXPECT_EQ(MissionStats::Hits(), 4) << "counter 3 goes down at the fourth hit";
    EXPECT_EQ(MissionStats::Kills(), 1);
    EXPECT_GT(MissionStats::Shots(), MissionStats::Hits()) << "the shots still in flight have not landed";
    EXPECT_EQ(TargetsStillFlying(levels->currentLevel), 1) << "the falling wreck is not left to shoot";
    EXPECT_FALSE(enemy.get<engine::IndicatorTarget>()->enabled()) << "no arrow points at the wreck";
    EXPECT_TRUE(other.get<engine::IndicatorTarget>()->enabled());

    tw.step(20);
    EXPECT_GT(MissionStats::Hits(), 4) << "shots at the wreck still land";
    EXPECT_EQ(MissionStats::Kills(), 1) << "a wreck dies once";
}

TEST_F(CrosshairAndBurstTest, CrosshairFireStopsOnceTheLevelHasEnded) {
    WeaponBase& weapon = giveWeapon(false);
    engine::SceneObject& enemy = plane("Plane");
    auto& counter = enemy.add<EnemyHealth>();
    counter.playerRemainingHealth = 100;
    game->isLevelCompleted = true;
    advance(1.0);
    EXPECT_EQ(counter.playerRemainingHealth, 100);
    EXPECT_FALSE(weapon.gunAnimator->get<engine::Animator>()->getBool("Fire"));
}

TEST_F(CrosshairAndBurstTest, TheDetectorPausesWhileTheGunReloads) {
    tw.step();
    magazine->isLoadingBullets = true;
    plane("Plane");
    tw.step();
    EXPECT_FALSE(detector->ObjectFound);
}

}  // namespace
