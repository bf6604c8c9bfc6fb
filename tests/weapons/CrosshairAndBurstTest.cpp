#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenPath.h"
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
