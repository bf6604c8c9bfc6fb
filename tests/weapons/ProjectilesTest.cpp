/*
 * Flies the game's projectiles in the WeaponScene world: homing rockets, gliding bullets, bursts
 * from a thrower and missiles from a launcher. Most tests spawn a projectile, advance the clock to
 * just before and just after an expected event, and check targets, health or the number of objects
 * left. Since projectiles and their explosions appear as root objects, counting roots by name
 * shows what was fired and what has ended. The random parts are checked by their bounds and not by
 * exact values.
 */
#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "health/BaseHealthManager.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/BulletLerpToTarget.h"
#include "weapons/BulletMovement.h"
#include "weapons/MovementController.h"
#include "weapons/PlayerMissileLauncher.h"
#include "weapons/RocketMovement.h"
#include "weapons/ZoomSystem.h"

namespace {

struct ProjectilesTest : WeaponScene {
    void SetUp() override {
        WeaponScene::SetUp();
        // Registered after the base SetUp, which registers the component types that the template
        // names. The launcher's missiles are counted under this name.
        addTemplate("Missile1", R"({"name": "Missile1", "components": [{"type": "RocketMovement"}]})");
        tw.step();
    }

    void addTemplate(const std::string& name, const std::string& json) {
        tw.world().resources().addTemplate(name, nlohmann::json::parse(json));
    }

    // A homing rocket leaving the muzzle at the rig's origin toward a target, or without one.
    MovementController& rocket(engine::SceneObject* target, bool curve = false) {
        // Rockets leave from the weapon's muzzle, so one is supplied unless the test has already
        // given the operator a weapon.
        if (!soldier->get<WeaponBase>()) giveWeapon(false);
        engine::SceneObject& object = tw.create("Rocket");
        auto& flight = object.add<MovementController>();
        // Kept disabled while its fields are filled in and enabled last, so the flight begins with
        // its speed, curve setting and target in place.
        flight.setEnabled(false);
        flight.movementSpeed = 100.0f;
        flight.PlayCurveEffect = curve;
        if (target != nullptr) flight.HitTarget = &target->transform();
        flight.setEnabled(true);
        return flight;
    }

    // Counts root objects only, so a child with the same name is left out. Objects waiting to be
    // destroyed are skipped, as they have already ended for the test's purposes.
    size_t countNamed(const std::string& name) {
        const auto roots = tw.world().roots();
        return static_cast<size_t>(std::count_if(roots.begin(), roots.end(), [&](engine::SceneObject* root) {
            return root->name() == name && !root->isDestroyPending();
        }));
    }
};

TEST_F(ProjectilesTest, AHomingRocketDestroysItsTargetOnArrival) {
    engine::SceneObject& enemy = plane("Plane", {30, 20, 200});
    rocket(&enemy);
    // The target is about 203 units away, roughly 2 seconds at speed 100, so it must still stand
    // at 1.5 seconds and be hit by 2.5.
    advance(1.5);
    EXPECT_FALSE(isBeingDestroyed(enemy));
    advance(1.0);
    EXPECT_TRUE(isBeingDestroyed(enemy));
    EXPECT_EQ(countNamed("Rocket"), 0u);
}

TEST_F(ProjectilesTest, AFarTargetIsApproachedFromAPointBesideIt) {
    engine::SceneObject& enemy = plane("Plane", {0, 0, 600});
    MovementController& flight = rocket(&enemy, true);
    tw.step();
    // randomPosition differs from run to run, so only its distance from the target is bounded: 150
    // units sideways and up or down, 3 along the line of flight.
    const glm::vec3 offset = flight.randomPosition - glm::vec3(0, 0, 600);
    EXPECT_LE(std::abs(offset.x), 150.0f);
    EXPECT_LE(std::abs(offset.y), 150.0f);
    EXPECT_LE(std::abs(offset.z), 3.0f);
    EXPECT_GT(flight.lerpStartTime, 0.0f);
}

TEST_F(ProjectilesTest, ARocketWhoseTargetIsGoneWobblesOnAndThenBlowsUpHarmlessly) {
    // An object without components is enough: its presence among the roots shows that the
    // explosion was spawned.
    addTemplate("Blast", R"({"name": "Blast"})");
    engine::SceneObject& enemy = plane("Plane", {0, 0, 300});
    // Stands straight ahead of the muzzle, where a rocket that hurt whatever it passed would hit
    // it.
    engine::SceneObject& other = plane("Other", {0, 0, 20});
    MovementController& flight = rocket(&enemy);
    flight.exPlosion.name = "Blast";
    tw.step();
    // The target goes after the first step, so the rocket has already set out with it.
    engine::destroyNow(enemy);
    advance(1.0);
    EXPECT_GT(flight.timeElapsed, 0.9f);
    EXPECT_FALSE(isBeingDestroyed(other));
    EXPECT_EQ(countNamed("Rocket"), 1u);
    advance(2.2);
    EXPECT_EQ(countNamed("Rocket"), 0u) << "a few seconds without a target end the flight";
    EXPECT_EQ(countNamed("Blast"), 1u);
}

TEST_F(ProjectilesTest, ARocketThatLeavesThePlayAreaBlowsUp) {
    engine::SceneObject& enemy = plane("Plane", {0, 0, 5000});
    MovementController& flight = rocket(&enemy);
    flight.movementSpeed = 400.0f;
    // At speed 400 the rocket has flown about 600 units here and about 800 at the next check. The
    // target at 5000 is still far off, so leaving the area ends the flight, not an arrival.
    advance(1.5);
    EXPECT_EQ(countNamed("Rocket"), 1u);
    advance(0.5);
    EXPECT_EQ(countNamed("Rocket"), 0u);
    EXPECT_FALSE(isBeingDestroyed(enemy));
}

TEST_F(ProjectilesTest, TheRocketLauncherLaunchesAtTheEnemyUnderTheCrosshair) {
    WeaponBase& weapon = giveWeapon(false);
    magazine->isShoulderRocket = true;
    engine::SceneObject& launcherMissile = tw.create("LauncherMissile", &soldier->transform());
    weapon.rocketMissile = &launcherMissile;
    engine::SceneObject& original = tw.create("PlayerRocket");
    auto& flight = original.add<MovementController>();
    // The target is 80 units away, 0.4 seconds at this speed, well within the second allowed
    // below.
    flight.movementSpeed = 200.0f;
    flight.setEnabled(false);
    // The rocket in the scene is only the original for launched ones, so it stays inactive.
    original.setActive(false);
    game->playerMissileRocket = &original;
    engine::SceneObject& enemy = plane("Plane", {0, 0, 80});
    tw.step();

    zoom->MousDownCalled();
    EXPECT_TRUE(launcherMissile.activeSelf());
    zoom->MouseUpCalled();
    EXPECT_FALSE(launcherMissile.activeSelf());
    EXPECT_EQ(magazine->reloadAfter, 99);
    advance(1.0);
    EXPECT_TRUE(isBeingDestroyed(enemy));
    // Brings the time since the launch to 1.6 seconds.
    advance(0.6);
    EXPECT_TRUE(launcherMissile.activeSelf()) << "the launcher shows a missile again 1.5 s after the launch";
}

TEST_F(ProjectilesTest, ABulletCoversItsShareOfTheRemainingWayEachFrame) {
    struct Case {
        float speed;
        float expectedX;  // after one frame from 0 toward 12
    };
    // One frame covers speed / 60 of the remaining way: 5 / 60 of 12 is 1, and 60 / 60 is all of
    // it. At 600 the share would be 10 times the way, so it has to stop at the whole.
    const Case cases[] = {{5.0f, 1.0f}, {60.0f, 12.0f}, {600.0f, 12.0f}};
    for (const Case& c : cases) {
        engine::SceneObject& object = tw.create("Bullet");
        // The bullet may be destroyed during the step, so arrival is checked through this
        // reference and not through `object`.
        engine::Ref<engine::SceneObject> alive(object);
        auto& glide = object.add<BulletMovement>();
        glide.Stopdamaging = true;
        glide.SetTarget({12, 0, 0}, nullptr, c.speed);
        tw.step();
        if (c.expectedX < 12.0f) {
            EXPECT_NEAR(object.transform().position().x, c.expectedX, 1e-3f) << c.speed;
            engine::destroyNow(object);
        } else {
            EXPECT_TRUE(!alive || alive->isDestroyPending()) << c.speed << " arrives in one frame";
        }
        tw.step();
    }
}

TEST_F(ProjectilesTest, OnlyDamagingBulletsHurtTheBaseAndThePlayer) {
    engine::SceneObject& base = tw.create("Base");
    base.add<BaseHealthManager>().damageDeductionValue = 0.25f;
    // The dummy bullet goes first because base and player are shared: both must still be at full
    // health after it, and only then does the real one take 0.25.
    for (bool dummy : {true, false}) {
        engine::SceneObject& object = tw.create("Bullet");
        engine::Ref<engine::SceneObject> alive(object);
        auto& glide = object.add<BulletMovement>();
        glide.Stopdamaging = dummy;
        glide.SetTarget({0, 0, 0}, &base, 100.0f);
        advance(1.0);
        EXPECT_FLOAT_EQ(base.get<BaseHealthManager>()->currentHealthValue, dummy ? 1.0f : 0.75f) << dummy;
        EXPECT_EQ(health->playerCurrentHealth < 1.0f, !dummy) << dummy;
    }
}

TEST_F(ProjectilesTest, AThrowerBurstFiresAtLeastTheMinimumAndNeverTheMaximum) {
    // The scene's own BulletPrefab carries PlaneTransformer; this one carries BulletMovement.
    addTemplate("BulletPrefab", R"({"name": "BulletPrefab", "components": [{"type": "BulletMovement"}]})");
    engine::SceneObject& base = tw.create("Base");
    base.transform().setPosition({0, 0, 1000});
    levels->currentLevel.PlayerBaseList.push_back(&base);
    // The size of a burst is random, so several runs are tried. With 3 and 6 as the bounds, 3, 4
    // or 5 bullets may come.
    for (int run = 0; run < 8; ++run) {
        engine::SceneObject& shooter = tw.create("Shooter");
        auto& thrower = shooter.add<BulletLerpToTarget>();
        thrower.isDummyBullets = true;
        // Bullets that do not move never arrive, so the whole burst is still there to be counted.
        thrower.bulletSpeed = 0.0f;
        thrower.minBulletPerBrust = 3;
        thrower.maxBulletPerBrust = 6;
        thrower.minNextFireDelay = thrower.maxNextFireDelay = 1.0f;
        advance(1.5);
        const size_t fired = countNamed("BulletPrefab");
        EXPECT_GE(fired, 3u);
        EXPECT_LE(fired, 5u);
        engine::destroyNow(shooter);
        // Clears the bullets left standing, or they would be added to the next run's count.
        for (engine::SceneObject* root : tw.world().roots()) {
            if (root->name() == "BulletPrefab") engine::destroyNow(*root);
        }
    }
}

TEST_F(ProjectilesTest, AThrowerFarFromTheCameraNeverFires) {
    engine::SceneObject& base = tw.create("Base");
    levels->currentLevel.PlayerBaseList.push_back(&base);
    engine::SceneObject& shooter = tw.create("Shooter");
    // There is a base to fire at, so only the distance of 2100 units from the camera near the
    // origin keeps the thrower quiet.
    shooter.transform().setPosition({0, 0, 2100});
    auto& thrower = shooter.add<BulletLerpToTarget>();
    thrower.minBulletPerBrust = 3;
    thrower.maxBulletPerBrust = 6;
    advance(10.0);
    EXPECT_EQ(countNamed("BulletPrefab"), 0u);
}

TEST_F(ProjectilesTest, TheMissileLauncherFiresItsFinalVolleyOnceWhenTheLevelIsWon) {
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& enemy = plane("Plane" + std::to_string(i), {10.0f * i, 50, 400});
        tw.create("AimPoint", &enemy.transform());
    }
    engine::SceneObject& launcherObject = tw.create("Launcher");
    auto& launcher = launcherObject.add<PlayerMissileLauncher>();
    // Delays this long keep ordinary launches from falling between the two counts, so any increase
    // comes from the final volley.
    launcher.minDelay = launcher.maxDelay = 1000.0f;
    launcher.num = 10.0f;
    advance(2.0);
    const size_t before = countNamed("Missile1");
    game->isLevelCompleted = true;
    advance(1.7);
    EXPECT_TRUE(launcher.isCalled);
    const size_t afterVolley = countNamed("Missile1");
    EXPECT_GT(afterVolley, before);
    // isLevelCompleted stays true, so a launcher that did not remember its volley could fire again
    // here.
    advance(0.5);
    EXPECT_EQ(countNamed("Missile1"), afterVolley) << "the volley is fired once";
}

TEST_F(ProjectilesTest, AMissileEndsAtTheEndOfItsAimSlideAndHurtsTheBaseItWasAimedUnder) {
    engine::SceneObject& base = tw.create("Base");
    base.add<BaseHealthManager>().damageDeductionValue = 0.25f;
    // The target is a child of the base, which is how a hit on it can be charged to the base's
    // health.
    engine::SceneObject& target = tw.create("Target", &base.transform());
    target.transform().setPosition({0, 0, 5000});
    tw.create("AimPoint", &target.transform());
    engine::SceneObject& missileObject = tw.create("Missile");
    auto& missile = missileObject.add<RocketMovement>();
    missile.SetTarget({}, &target, 1.0f);
    // The checks at 2.9 and 3.1 seconds place the missile's end at about 3 seconds, though its
    // target is 5000 units away.
    advance(2.9);
    EXPECT_FALSE(missileObject.isDestroyPending());
    advance(0.2);
    EXPECT_EQ(tw.world().findObject("Missile"), nullptr);
    advance(0.6);
    EXPECT_FLOAT_EQ(base.get<BaseHealthManager>()->currentHealthValue, 0.75f);
}

}  // namespace
