/*
 * Flies a DroneTransformer through a bare enemy scene and judges it by position, the player's lost
 * health and the log. The first two tests step once so that the drone picks a target, then advance
 * to just before and just after the expected arrival. The third leaves it no target at all, and
 * the last checks how DroneLook turns towards a moved gun.
 */
#include <string>

#include "enemies/DroneLook.h"
#include "enemies/DroneTransformer.h"
#include "tests/enemies/EnemyScene.h"

namespace {

struct DroneTest : EnemyScene {
    void SetUp() override {
        EnemyScene::SetUp();
        addTemplate("DroneBlast", R"({"name": "DroneBlast", "transform": {"scale": [5, 5, 5]}})");
    }

    DroneTransformer& drone(float flightTime) {
        engine::SceneObject& object = tw.create("Drone");
        object.transform().setPosition({0, 50, 400});
        auto& flyer = object.add<DroneTransformer>();
        flyer.selfDestructionExplosion.name = "DroneBlast";
        flyer.minTime = flightTime;
        flyer.maxTime = flightTime;
        return flyer;
    }
};

TEST_F(DroneTest, ADroneReachesItsBaseAfterItsFlightTimeBlowsUpThereAndSetsOffAgain) {
    base("Base", {0, 0, 0});
    DroneTransformer& flyer = drone(20.0f);
    tw.step();
    ASSERT_TRUE(flyer.Target);
    EXPECT_EQ(flyer.Target->object().name(), "Base");
    tw.advance(10.0);
    EXPECT_NEAR(flyer.transform().position().z, 200.0f, 2.0f) << "a straight, even flight";
    tw.advance(9.9);
    EXPECT_FLOAT_EQ(playerHits(), 0.0f);
    // The flight is 19.9 seconds old, so 0.2 more carries it past its 20 seconds. The next flight
    // is then about a tenth of a second old and has used some 2 of its 400 units of z.
    tw.advance(0.2);
    EXPECT_FLOAT_EQ(playerHits(), 1.0f);
    engine::SceneObject* blast = tw.world().findObject("DroneBlast");
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(blast->transform().localScale().x, 1.0f, 1e-5f) << "a fifth of its template scale";
    EXPECT_NEAR(glm::length(blast->transform().position()), 0.0f, 1.0f) << "at the base";
    EXPECT_GT(flyer.transform().position().z, 390.0f) << "back at the start at once";
    tw.advance(20.0);
    EXPECT_FLOAT_EQ(playerHits(), 2.0f);
}

TEST_F(DroneTest, WithEveryBaseGoneTheDroneDivesAtTheGunAndBlowsUpShortOfIt) {
    engine::SceneObject& home = base("Base", {0, 0, 0});
    engine::SceneObject& gun = tw.create("Soldier");
    gun.transform().setPosition({0, 10, 0});
    levels->soldier = &gun;
    DroneTransformer& flyer = drone(10.0f);
    tw.step();
    // The base goes only after the first step, when the drone has already chosen it; otherwise the
    // first flight would head for the gun.
    engine::destroyNow(home);
    tw.advance(10.1);
    EXPECT_FLOAT_EQ(playerHits(), 1.0f) << "the first flight still ends at where the base stood";
    ASSERT_TRUE(flyer.Target);
    EXPECT_EQ(flyer.Target.get(), &gun.transform());
    tw.advance(9.8);
    EXPECT_FLOAT_EQ(playerHits(), 1.0f);
    // The start is about 402 units from the gun, so a 10 second dive makes roughly 40 per second.
    // With a tenth of a second left some 4 units remain, within the tolerance of 6.
    EXPECT_NEAR(glm::distance(flyer.transform().position(), glm::vec3(0, 10, 0)),
                DroneTransformer::kGunStandOff, 6.0f)
        << "the dive ends just short of the gun";
    tw.advance(0.3);
    EXPECT_FLOAT_EQ(playerHits(), 2.0f);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Info, "has no player base left; it flies at the gun"));
}

TEST_F(DroneTest, WithNeitherABaseNorAGunTheDroneLeavesAndCountsAsGone) {
    engine::SceneObject& object = enemy("Drone", {0, 50, 400});
    auto& flyer = object.add<DroneTransformer>();
    flyer.minTime = flyer.maxTime = 5.0f;
    // With a single target in the level, taking off this drone alone is enough to complete it.
    level().totalTargets = 1;
    tw.step();
    tw.step();
    EXPECT_TRUE(level().EnemyAeroplanesList.empty());
    EXPECT_EQ(tw.world().findObject("Drone"), nullptr);
    EXPECT_EQ(completes, 1) << "its target share came off the opponent's bar and won the level";
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "it leaves and counts as gone"));
}

TEST_F(DroneTest, DroneLookKeepsFacingTheGun) {
    engine::SceneObject& gun = tw.create("Soldier");
    gun.transform().setPosition({30, 0, 0});
    levels->soldier = &gun;
    engine::SceneObject& watcher = tw.create("Watcher");
    watcher.add<DroneLook>();
    tw.step();
    // Unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(watcher.transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    gun.transform().setPosition({0, 0, -30});
    tw.step();
    EXPECT_NEAR(glm::dot(watcher.transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
}

}  // namespace
