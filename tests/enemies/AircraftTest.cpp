/*
 * Checks how enemy aircraft shoot and how they are destroyed, and what both do to the player, the
 * bases, the target list and the level's outcome. Each test builds planes, bases and turrets in
 * the shared enemy scene, runs a frame so that they start, calls Shoot or DestoyThePlane, and then
 * advances time to fixed points of the sequence. Many checks come in pairs just before and just
 * after an event, so a change to a delay in the aircraft code will show up here. The delays
 * between shots are fixed, which makes the counts exact.
 */
#include <string>

#include "enemies/AutoMachineGuns.h"
#include "enemies/DroneTransformer.h"
#include "enemies/LevelTargets.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/ShootingFromAeroplane.h"
#include "engine/input/Feed.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "feedback/HitMarker.h"
#include "flow/GameInitialization.h"
#include "flow/UIManager.h"
#include "tests/enemies/EnemyScene.h"

namespace {

struct AircraftTest : EnemyScene {
    // The base scene is set up first. The two templates are registered under the names that
    // plane() gives its shooter, which finds its bullet and its explosion by name.
    void SetUp() override {
        EnemyScene::SetUp();
        addTemplate("EnemyBullet", R"({"name": "EnemyBullet",
            "components": [{"type": "PlaneTransformer", "planeMoverSpeed": 50, "isDestroyable": true}]})");
        // A scale other than 1 lets the tests tell a blast that keeps its template's size from one
        // that is shrunk or reset.
        addTemplate("Blast", R"({"name": "Blast", "transform": {"scale": [2, 2, 2]}})");
    }

    // A listed enemy plane at (0, 100, 200) with a muzzle, a fire effect and a kinematic body,
    // shooting every second.
    ShootingFromAeroplane& plane(const std::string& name = "Plane") {
        // Built through enemy() so that the plane is in the level's list, which the destruction
        // sequence takes it out of.
        engine::SceneObject& object = enemy(name, {0, 100, 200});
        object.setTag("helicopter");
        engine::SceneObject& muzzle = tw.create("Muzzle", &object.transform());
        // Five units ahead of the plane puts the muzzle at (0, 100, 205), the point from which the
        // tests work out the bullet's direction.
        muzzle.transform().setLocalPosition({0, 0, 5});
        engine::SceneObject& fire = tw.create("Fire", &object.transform());
        fire.setActive(false);
        auto& body = object.add<engine::Rigidbody>();
        // A kinematic body is not moved by gravity, so the plane holds its height until its
        // destruction makes the body fall.
        body.isKinematic = true;
        auto& mover = object.add<PlaneTransformer>();
        mover.fireEffect = &fire;
        auto& shooter = object.add<ShootingFromAeroplane>();
        shooter.bulletPrefab.name = "EnemyBullet";
        shooter.firePoint = &muzzle.transform();
        // Equal limits leave nothing to chance: the pause between shots is exactly one second.
        shooter.minDelay = 1.0f;
        shooter.maxDelay = 1.0f;
        shooter.selfDestructionExplosion.name = "Blast";
        return shooter;
    }

    // The long delay keeps the turret from firing within a test, since only whether it is still
    // enabled matters.
    AutoMachineGuns& turret(engine::SceneObject& on) {
        auto& gun = on.add<AutoMachineGuns>();
        gun.firePoint = &on.transform();
        gun.minDelay = 100.0f;
        gun.maxDelay = 100.0f;
        return gun;
    }
};

TEST_F(AircraftTest, AShotHurtsThePlayerAtOnceAndTheBaseHalfASecondLaterThenTheNextFollows) {
    engine::SceneObject& home = base("Base", {0, 0, 0});
    ShootingFromAeroplane& shooter = plane();
    tw.step();

    shooter.Shoot();
    EXPECT_FLOAT_EQ(playerHits(), 1.0f);
    EXPECT_EQ(shooter.targetPosition, glm::vec3(0, 0, 0));
    engine::SceneObject* bullet = tw.world().findObject("EnemyBullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->transform().position(), glm::vec3(0, 100, 205)) << "the bullet leaves from the muzzle";
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // the bullet's aim without comparing rotations.
    const glm::vec3 towardBase = glm::normalize(glm::vec3(0, 0, 0) - glm::vec3(0, 100, 205));
    EXPECT_NEAR(glm::dot(bullet->transform().forward(), towardBase), 1.0f, 1e-4f);
    EXPECT_TRUE(bullet->get<PlaneTransformer>()->canTransform);

    auto* bar = home.get<BaseHealthManager>();
    // The base is hit half a second after the shot: at 0.4 s its bar is still full, at 0.6 s it
    // has lost a quarter. By 1.1 s the second shot, due at 1 s, has hit the player.
    tw.advance(0.4);
    EXPECT_FLOAT_EQ(bar->currentHealthValue, 1.0f);
    tw.advance(0.2);
    EXPECT_FLOAT_EQ(bar->currentHealthValue, 0.75f);
    EXPECT_FLOAT_EQ(playerHits(), 1.0f);
    tw.advance(0.5);
    EXPECT_FLOAT_EQ(playerHits(), 2.0f) << "the next shot comes after the pause";
}

TEST_F(AircraftTest, WithNoBaseListedAShotIsSkippedAndTheChainEnds) {
    ShootingFromAeroplane& shooter = plane();
    tw.step();
    shooter.Shoot();
    EXPECT_EQ(tw.world().findObject("EnemyBullet"), nullptr);
    // The base comes too late on purpose. Three seconds would be enough for several shots, so no
    // hits at all means that the skipped shot did not schedule another.
    base("LateBase", {0, 0, 0});
    tw.advance(3.0);
    EXPECT_FLOAT_EQ(playerHits(), 0.0f);
}

TEST_F(AircraftTest, WithEveryBaseGoneTheAircraftStrafesTheGunAndKeepsFiring) {
    engine::SceneObject& home = base("Base", {0, 0, 0});
    engine::SceneObject& gun = tw.create("Soldier");
    gun.transform().setPosition({40, 5, -10});
    levels->soldier = &gun;
    ShootingFromAeroplane& shooter = plane();
    tw.step();
    // The base is removed only after the first frame, so the aircraft loses its target in the
    // middle of the level and has to turn to the soldier.
    engine::destroyNow(home);

    shooter.Shoot();
    EXPECT_FLOAT_EQ(playerHits(), 1.0f);
    EXPECT_EQ(shooter.targetPosition, glm::vec3(40, 5, -10)) << "aimed at the gun";
    engine::SceneObject* bullet = tw.world().findObject("EnemyBullet");
    ASSERT_NE(bullet, nullptr);
    const glm::vec3 towardGun = glm::normalize(glm::vec3(40, 5, -10) - glm::vec3(0, 100, 205));
    EXPECT_NEAR(glm::dot(bullet->transform().forward(), towardGun), 1.0f, 1e-4f);
    // The first shot is followed by others at 1, 2 and 3 s, which makes four. The extra 0.05 s
    // keeps the last one clear of the edge of the interval.
    tw.advance(3.05);
    EXPECT_FLOAT_EQ(playerHits(), 4.0f) << "the shot chain goes on, one shot a second";
}

TEST_F(AircraftTest, OnceTheLevelIsDecidedShotsStillFlyButHurtNobody) {
    engine::SceneObject& home = base("Base", {0, 0, 0});
    ShootingFromAeroplane& shooter = plane();
    tw.step();
    game->isLevelCompleted = true;
    shooter.Shoot();
    // Waits past the half second that a base hit takes, so that a late hit on the base would be
    // caught as well as one on the player.
    tw.advance(0.6);
    EXPECT_NE(tw.world().findObject("EnemyBullet"), nullptr);
    EXPECT_FLOAT_EQ(playerHits(), 0.0f);
    EXPECT_FLOAT_EQ(home.get<BaseHealthManager>()->currentHealthValue, 1.0f);
}

TEST_F(AircraftTest, TheFireKeyIsADeveloperKeyThatPlayersNeverHit) {
    base("Base", {0, 0, 0});
    plane();
    tw.step();
    engine::input::pressKey(engine::input::Key::L);
    tw.step();
    // Released and stepped once, so that the press below, with developer keys switched on, counts
    // as a new one.
    engine::input::releaseKey(engine::input::Key::L);
    tw.step();
    EXPECT_FLOAT_EQ(playerHits(), 0.0f) << "a stray key costs the player nothing";

    engine::input::inputOf(tw.world()).setDebugKeys(true);
    engine::input::pressKey(engine::input::Key::L);
    tw.step();
    EXPECT_FLOAT_EQ(playerHits(), 1.0f);
}

TEST_F(AircraftTest, ADestroyedPlaneBurnsFallsBlowsUpAndIsCountedOffWithTheTurretsStopped) {
    engine::SceneObject& first = base("BaseA", {0, 0, 0});
    engine::SceneObject& second = base("BaseB", {50, 0, 0});
    // One turret sits on a child of its base and the other on the base itself, because the stop
    // has to reach both.
    AutoMachineGuns& onBase = turret(tw.create("Turret", &first.transform()));
    AutoMachineGuns& onSecond = turret(second);
    ShootingFromAeroplane& shooter = plane();
    // A second target keeps the list from becoming empty, so the counter must end at 1.
    enemy("Torpedo", {0, 0, 300});
    auto& counter = tw.create("Counter").add<engine::Text>();
    tw.create("Screens").add<UIManager>().totalTargetsRemaining = &counter;
    // A reference and not a plain pointer, as the plane is destroyed during the test and the
    // reference then reads as none.
    engine::Ref<engine::SceneObject> aircraft(&shooter.object());
    tw.step();

    shooter.DestoyThePlane();
    tw.advance(0.15);
    EXPECT_TRUE(aircraft->transform().find("Fire")->object().activeSelf()) << "burning";
    EXPECT_FALSE(aircraft->get<PlaneTransformer>()->enabled()) << "the forward mover stops";
    EXPECT_FALSE(aircraft->get<engine::Rigidbody>()->isKinematic) << "it falls";
    // At 1.35 s the plane still burns, stays in the list and leaves the turrets running. The
    // removal, the blast and the stopping of the turrets come together before 1.65 s.
    tw.advance(1.2);
    ASSERT_TRUE(aircraft) << "still burning at 1.35 s";
    EXPECT_EQ(level().EnemyAeroplanesList.size(), 2u);
    EXPECT_TRUE(onBase.enabled());

    tw.advance(0.3);
    EXPECT_FALSE(aircraft);
    ASSERT_EQ(level().EnemyAeroplanesList.size(), 1u);
    EXPECT_EQ(level().EnemyAeroplanesList[0]->name(), "Torpedo");
    EXPECT_FALSE(onBase.enabled());
    EXPECT_FALSE(onSecond.enabled());
    EXPECT_FLOAT_EQ(health->opponentCurrentHealth, 0.8f);
    engine::SceneObject* blast = tw.world().findObject("Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->transform().localScale(), glm::vec3(2, 2, 2))
        << "an aircraft's blast keeps its template scale";
    EXPECT_EQ(counter.text, "1") << "the counter shows the targets still to destroy";
}

TEST_F(AircraftTest, TheTargetsCounterCountsAKillTheMomentItLandsAsTheKillLineDoes) {
    ShootingFromAeroplane& first = plane();
    ShootingFromAeroplane& second = plane("Plane2");
    auto& counter = tw.create("Counter").add<engine::Text>();
    tw.create("Screens").add<UIManager>().totalTargetsRemaining = &counter;
    tw.step();

    // The burning plane stays in the list for more than a second, so the counter cannot simply
    // show the list's size; it has to leave out planes whose destruction has begun.
    first.DestoyThePlane();
    tw.step();
    EXPECT_EQ(counter.text, "1") << "the burning wreck is no longer a target";
    EXPECT_EQ(HitMarker::TargetsLeftText(TargetsStillFlying(level())), "1 LEFT");
    second.DestoyThePlane();
    tw.step();
    EXPECT_EQ(counter.text, "0");
    EXPECT_EQ(HitMarker::TargetsLeftText(TargetsStillFlying(level())), "ALL TARGETS DOWN");
    tw.advance(3.0);
    EXPECT_EQ(counter.text, "0") << "and the wrecks' removal changes nothing";
}

TEST_F(AircraftTest, APlaneShotWhileSwitchedOffIsSwitchedOnAndDestroyed) {
    ShootingFromAeroplane& shooter = plane();
    engine::Ref<engine::SceneObject> aircraft(&shooter.object());
    // Switched off before its first frame, so DestoyThePlane has to switch the plane on itself
    // before the timed sequence can run to its end.
    aircraft->setActive(false);
    tw.step();
    shooter.DestoyThePlane();
    EXPECT_TRUE(aircraft->activeSelf());
    tw.advance(1.6);
    EXPECT_FALSE(aircraft);
    EXPECT_TRUE(level().EnemyAeroplanesList.empty());
    EXPECT_FLOAT_EQ(health->opponentCurrentHealth, 0.8f);
}

TEST_F(AircraftTest, ASecondHitWhileItBurnsCountsTheTargetOnce) {
    ShootingFromAeroplane& shooter = plane();
    tw.step();
    shooter.DestoyThePlane();
    shooter.DestoyThePlane();
    tw.advance(0.5);
    // The third hit lands at 0.5 s, well inside the burning time. If any repeat counted, the
    // opponent's bar would drop below the 0.8 that one kill leaves.
    shooter.DestoyThePlane();
    tw.advance(2.0);
    EXPECT_FLOAT_EQ(health->opponentCurrentHealth, 0.8f);
}

TEST_F(AircraftTest, ADroneDiesFastWithASmallBlastAndWinsALevelWithNoTargetsLeft) {
    struct Case {
        const char* name;
        bool opponentBarEmpties;
    };
    // A base to fly at: a drone with nothing at all to attack would leave at once.
    base("Base", {0, 0, 0});
    for (const Case& c : {Case{"the drone asks for Complete itself", false},
                          Case{"the bar already won the level: no second Complete", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases run in the same scene, so the outcome, the bar and the count of completions
        // are put back before each one.
        completes = 0;
        game->isLevelCompleted = false;
        health->hasDecissionMade = false;
        health->opponentCurrentHealth = 1.0f;
        // The bar starts at 1, so a decrease of 1 empties it with this one kill, while 0.1 leaves
        // 0.9 and the level undecided by the bar.
        health->opponentHeathDecrease = c.opponentBarEmpties ? 1.0f : 0.1f;
        level().totalTargets = 0;
        ShootingFromAeroplane& drone = plane("Drone");
        // This component is what makes the plane a drone, and with it comes the quicker end and
        // the smaller blast.
        drone.object().add<DroneTransformer>();
        engine::Ref<engine::SceneObject> alive(&drone.object());
        tw.step();
        // Set once more after the frame, so that the case's amount is the one in force when the
        // drone is hit.
        health->opponentHeathDecrease = c.opponentBarEmpties ? 1.0f : 0.1f;

        drone.DestoyThePlane();
        // A drone is still there at 0.25 s and gone by 0.35 s, where an ordinary plane burns for
        // more than 1.35 s.
        tw.advance(0.25);
        EXPECT_TRUE(alive);
        tw.advance(0.1);
        EXPECT_FALSE(alive);
        engine::SceneObject* blast = tw.world().findObject("Blast");
        ASSERT_NE(blast, nullptr);
        EXPECT_NEAR(blast->transform().localScale().x, 0.2f, 1e-6f) << "a tenth of the template scale";
        // Either way the level is completed exactly once: by the drone when the bar is not empty,
        // and by the bar alone when it is.
        EXPECT_EQ(completes, 1);
        // Removed so that the next case finds its own blast by name and not this one.
        engine::destroyNow(*blast);
    }
}

TEST_F(AircraftTest, DuringTheTutorialEachPlaneCountsDownTheTargetsAndBringsInTheNext) {
    level().totalTargets = 2;
    auto& tutorial = tw.create("Tutorial").add<GameInitialization>();
    engine::SceneObject& next = tw.create("ThirdPlane");
    next.setActive(false);
    tutorial.thirdPlane = &next;
    ShootingFromAeroplane& first = plane("SecondPlane");
    tw.step();

    // The count of targets drops from 2 to 1 at once, but the next plane appears only when the
    // sequence has run, so the two are checked on either side of the wait.
    first.DestoyThePlane();
    EXPECT_EQ(level().totalTargets, 1) << "counted down as the sequence starts";
    EXPECT_FALSE(next.activeSelf());
    tw.advance(1.6);
    EXPECT_TRUE(next.activeSelf()) << "the tutorial shows its next plane";
    EXPECT_FALSE(tutorial.tutorialEnded);

    ShootingFromAeroplane& last = plane("LastPlane");
    tw.step();
    // The last target brings the count to 0, which ends the tutorial at once. The saved mark is
    // checked after the sequence has run through.
    last.DestoyThePlane();
    EXPECT_EQ(level().totalTargets, 0);
    EXPECT_TRUE(tutorial.tutorialEnded);
    tw.advance(1.6);
    EXPECT_TRUE(tw.world().preferences().hasKey(GameInitialization::isFirstTimeKey))
        << "the tutorial is over";
}

}  // namespace
