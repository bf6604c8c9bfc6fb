/*
 * Tests two stationary shooters: the player's turret, which picks an enemy, aims briefly and fires
 * a harmless bullet, and the enemy's rocket thrower, which fires at the bases while the camera is
 * near enough. Both get equal minimum and maximum delays, so each shot falls at a known time. The
 * checks read the aim from the direction of the bullet or launcher and the damage from the health
 * bars.
 */
#include <string>

#include "enemies/AutoMachineGuns.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/ThrowRocket.h"
#include "engine/media/Camera.h"
#include "tests/enemies/EnemyScene.h"

namespace {

struct TurretTest : EnemyScene {
    void SetUp() override {
        EnemyScene::SetUp();
        // A speed of 0 keeps the bullet where it was fired; these tests need only its existence
        // and direction.
        addTemplate("TurretBullet", R"({"name": "TurretBullet",
            "components": [{"type": "PlaneTransformer", "planeMoverSpeed": 0}]})");
    }

    AutoMachineGuns& turret(bool shootClosest) {
        engine::SceneObject& object = tw.create("Turret");
        engine::SceneObject& barrel = tw.create("Barrel", &object.transform());
        auto& gun = object.add<AutoMachineGuns>();
        gun.bulletPrefab.name = "TurretBullet";
        gun.firePoint = &barrel.transform();
        gun.minDelay = 1.0f;
        gun.maxDelay = 1.0f;
        gun.shootClosest = shootClosest;
        return gun;
    }

    // Each match overwrites the one before, so the result is the last bullet in root order, or
    // null when none has been fired.
    engine::SceneObject* lastBullet() {
        engine::SceneObject* last = nullptr;
        for (engine::SceneObject* root : tw.world().roots()) {
            if (root->name() == "TurretBullet") last = root;
        }
        return last;
    }
};

// The enemy is chosen at 1.0 s and the shot follows 0.18 s later, so 1.1 s shows a target without
// a bullet and 1.2 s shows both. Near and AlsoNear are each 100 units away, which tests the tie.
TEST_F(TurretTest, AimsAtTheNearestEnemyAndFiresAHarmlessBulletAtIt) {
    enemy("Far", {0, 0, 300});
    enemy("Near", {0, 0, 100});
    enemy("AlsoNear", {100, 0, 0});
    AutoMachineGuns& gun = turret(true);
    tw.step();
    tw.advance(1.1);
    ASSERT_TRUE(gun.closestEnemy);
    EXPECT_EQ(gun.closestEnemy->name(), "Near") << "the first of equals in list order";
    EXPECT_EQ(lastBullet(), nullptr) << "it aims for 0.18 s first";
    tw.advance(0.1);
    engine::SceneObject* bullet = lastBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(gun.targetPosition, glm::vec3(0, 0, 100));
    EXPECT_NEAR(glm::dot(bullet->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    EXPECT_TRUE(bullet->get<PlaneTransformer>()->canTransform);
    EXPECT_FLOAT_EQ(playerHits(), 0.0f);
    EXPECT_FLOAT_EQ(health->opponentCurrentHealth, 1.0f) << "turret bullets hurt nobody";
}

TEST_F(TurretTest, AnEnemyGoneDuringTheAimLeavesTheBulletFlyingToTheLastAimedPoint) {
    engine::SceneObject& near = enemy("Near", {0, 0, 100});
    enemy("Far", {0, 0, 300});
    AutoMachineGuns& gun = turret(true);
    // This earlier aim point lies along x while both enemies lie along z, so the bullet's
    // direction reveals which one was used.
    gun.targetPosition = {50, 0, 0};
    tw.step();
    tw.advance(1.05);
    ASSERT_EQ(gun.closestEnemy.get(), &near);
    // The enemy goes at 1.05 s, after being chosen but before the shot at 1.18 s. Far is still
    // listed, yet the turret neither switches to it nor cancels the shot.
    engine::destroyNow(near);
    tw.advance(0.2);
    engine::SceneObject* bullet = lastBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(gun.targetPosition, glm::vec3(50, 0, 0));
    EXPECT_NEAR(glm::dot(bullet->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(TurretTest, TheTurretStopsForGoodOnAnEmptyEnemyListAndWhileSwitchedOff) {
    AutoMachineGuns& idle = turret(false);
    tw.step();
    tw.advance(1.5);
    // The enemy arrives at 1.5 s, after the first cycle met an empty list at 1.0 s. Five more
    // seconds without a bullet show that the turret does not look again.
    enemy("Late", {0, 0, 100});
    tw.advance(5.0);
    EXPECT_EQ(lastBullet(), nullptr) << "an empty list ends the cycle for good";
    // With the idle turret gone, a bullet seen from here on can only come from the second one.
    engine::destroyNow(idle.object());

    AutoMachineGuns& gun = turret(false);
    tw.step();
    gun.setEnabled(false);
    tw.advance(5.0);
    EXPECT_EQ(lastBullet(), nullptr) << "a switched-off turret does not fire";
    gun.setEnabled(true);
    // A full pause of 1.0 s plus 0.18 s of aiming makes 1.18 s, so 1.3 s is enough for one shot.
    tw.advance(1.3);
    EXPECT_NE(lastBullet(), nullptr) << "switched on again, it fires again";
}

struct RocketThrowerTest : EnemyScene {
    void SetUp() override {
        EnemyScene::SetUp();
        // Without gravity, the rocket's velocity has to come from the launch itself.
        addTemplate("EnemyRocket", R"({"name": "EnemyRocket", "components": [
            {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "useGravity": false}]})");
        engine::SceneObject& eye = tw.create("Camera");
        // The test moves this camera to put the thrower in or out of range.
        eye.setTag("MainCamera");
        eye.add<engine::Camera>();
        camera = &eye.transform();
    }

    ThrowRocket& thrower() {
        engine::SceneObject& object = tw.create("Thrower");
        object.transform().setPosition({0, 0, 500});
        engine::SceneObject& tube = tw.create("Tube", &object.transform());
        auto& launcher = object.add<ThrowRocket>();
        launcher.bulletPrefab.name = "EnemyRocket";
        launcher.firePoint.push_back(&tube.transform());
        launcher.minDelay = 1.0f;
        launcher.maxDelay = 1.0f;
        launcher.speed = 500.0f;
        launcher.shouldLookBeforeShoot = true;
        return launcher;
    }

    engine::Transform* camera = nullptr;
};

TEST_F(RocketThrowerTest, FiresOnlyWhileTheCameraIsWithinRangeAndHurtsTheFirstListedBase) {
    engine::SceneObject& first = base("First", {0, 0, 0});
    engine::SceneObject& second = base("Second", {100, 0, 0});
    ThrowRocket& launcher = thrower();
    // The thrower stands at z = 500, so z = -1600 puts the camera exactly 2100 units away.
    camera->setPosition({0, 0, 500 - 2100});
    tw.step();
    tw.advance(5.0);
    EXPECT_EQ(tw.world().findObject("EnemyRocket"), nullptr) << "2100 units away: never fires";

    // Now the camera is 500 units away. The same thrower fires after its long silence, so being
    // out of range pauses it and does not end its cycle.
    camera->setPosition({0, 0, 0});
    tw.advance(1.1);
    engine::SceneObject* rocket = tw.world().findObject("EnemyRocket");
    ASSERT_NE(rocket, nullptr);
    EXPECT_GT(glm::length(rocket->get<engine::Rigidbody>()->velocity()), 0.0f)
        << "pushed by the physics engine";
    const glm::vec3 aim = launcher.transform().forward();
    // Toward the first base the aim has z = -1, and toward the second about -0.98 (500 / 510), so
    // the check accepts either base.
    EXPECT_LT(aim.z, -0.9f) << "the thrower turned toward a base";
    tw.advance(0.6);
    EXPECT_FLOAT_EQ(first.get<BaseHealthManager>()->currentHealthValue, 0.75f);
    EXPECT_FLOAT_EQ(second.get<BaseHealthManager>()->currentHealthValue, 1.0f)
        << "only the first listed base";
    EXPECT_FLOAT_EQ(playerHits(), 0.0f) << "the thrower never touches the player's bar";
}

}  // namespace
