/*
 * Runs the movement components through simulated time and checks where the objects end up, how
 * fast they go and whether they still exist. Tests fill in component fields first, call tw.step()
 * so that the components start from them, then advance the clock to moments on either side of an
 * expected change. The boundary tests join several parts: a PlaneTransformer carries a collider
 * into a trigger volume, and a PlaneRotator on the volume or a CollisionDetector on the traveller
 * brings about the reaction. Random routes are drawn under known seeds, so a failing run can be
 * repeated.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "enemies/CollisionDetector.h"
#include "enemies/PlaneRotator.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/RandomWaypoints.h"
#include "enemies/ShootingFromAeroplane.h"
#include "engine/core/Random.h"
#include "tests/enemies/EnemyScene.h"

namespace {

using MovementTest = EnemyScene;

TEST_F(MovementTest, TheForwardMoverRunsAlongTheObjectsOwnForwardAxis) {
    engine::SceneObject& bullet = tw.create("Bullet");
    // A yaw of 90 degrees turns forward from +Z to +X, so movement must show in x while z stays
    // put; a mover using the world's axis would fail both checks.
    bullet.transform().setEulerAngles({0, 90, 0});
    auto& mover = bullet.add<PlaneTransformer>();
    mover.planeMoverSpeed = 10.0f;
    mover.canTransform = true;
    tw.step();
    // The start is read after the first step, so whatever that step moved is not counted in the 10
    // units.
    const glm::vec3 start = bullet.transform().position();
    tw.advance(1.0);
    EXPECT_NEAR(bullet.transform().position().x - start.x, 10.0f, 0.2f);
    EXPECT_NEAR(bullet.transform().position().z, start.z, 1e-3f);
    mover.canTransform = false;
    tw.advance(1.0);
    EXPECT_NEAR(bullet.transform().position().x - start.x, 10.0f, 0.2f) << "stopped with canTransform off";
}

TEST_F(MovementTest, AfterStartRotationTheMoverRunsAt25ForTwoSecondsThenAt45) {
    auto& mover = tw.create("Helicopter").add<PlaneTransformer>();
    // 300 is far from both expected speeds, so reading 25 later proves that StartRotation replaced
    // it.
    mover.planeMoverSpeed = 300.0f;
    mover.canTransform = true;
    tw.step();
    mover.StartRotation();
    // The samples at 1.9 s and 2.1 s bracket the change at 2 s; the last one, at 7.1 s, shows that
    // 45 is final.
    tw.advance(1.9);
    EXPECT_FLOAT_EQ(mover.planeMoverSpeed, 25.0f);
    EXPECT_TRUE(mover.shouldRotate);
    tw.advance(0.2);
    EXPECT_FLOAT_EQ(mover.planeMoverSpeed, 45.0f);
    EXPECT_FALSE(mover.shouldRotate);
    tw.advance(5.0);
    EXPECT_FLOAT_EQ(mover.planeMoverSpeed, 45.0f);
}

TEST_F(MovementTest, ShortLivedBulletsRemoveThemselves) {
    struct Case {
        const char* name;
        bool isPlayerBullet;
        bool isDestroyable;
        double lifetime;
    };
    // A lifetime of 1e9 stands for a bullet that is never removed; the others are the seconds
    // after which removal is expected.
    for (const Case& c : {Case{"destroyable", false, true, 1.2}, Case{"player's bullet", true, false, 3.0},
                          Case{"neither", false, false, 1e9}}) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& parent = tw.create("Gun");
        parent.transform().setPosition({0, 0, 0});
        engine::SceneObject& bullet = tw.create("Bullet", &parent.transform());
        bullet.transform().setLocalPosition({0, 0, 40});
        auto& mover = bullet.add<PlaneTransformer>();
        mover.isPlayerBullet = c.isPlayerBullet;
        mover.isDestroyable = c.isDestroyable;
        // The Ref turns false once the bullet is destroyed, so it can be tested where the plain
        // reference could no longer be used.
        engine::Ref<engine::SceneObject> alive(&bullet);
        tw.step();
        // Stops 0.1 s before the expected end, with the wait capped at 4 s: 1.2 gives 1.1, 3.0
        // gives 2.9 and 1e9 gives 3.9. The further 0.2 s then crosses the limit, and only the case
        // above 4 s may still be alive.
        tw.advance(std::min(c.lifetime, 4.0) - 0.1);
        ASSERT_TRUE(alive);
        if (c.isPlayerBullet) {
            EXPECT_LT(glm::length(bullet.transform().localPosition()), 40.0f)
                << "pulled toward the parent's origin";
        }
        tw.advance(0.2);
        EXPECT_EQ(static_cast<bool>(alive), c.lifetime > 4.0);
        engine::destroyNow(parent);
    }
}

TEST_F(MovementTest, TheWaypointLoopStartsAtTheLastWaypointAndShufflesTheOthers) {
    const std::vector<glm::vec3> spots{{100, 50, 0}, {0, 50, 100}, {-100, 50, 0}, {0, 50, -100}};
    std::set<std::vector<float>> orders;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        engine::random::seed(seed);
        engine::SceneObject& plane = tw.create("Plane");
        // The plane is put on the last waypoint, where the route is expected to begin, so the
        // distance measured later comes from flying and not from a jump to the start.
        plane.transform().setPosition(spots.back());
        auto& loop = plane.add<RandomWaypoints>();
        loop.moveDuration = 8.0f;
        for (size_t i = 0; i < spots.size(); ++i) {
            engine::SceneObject& point = tw.create("Waypoint" + std::to_string(i));
            point.transform().setPosition(spots[i]);
            loop.waypoints.push_back(&point.transform());
        }
        // The route is read after this step because the loop builds it when it starts, from the
        // waypoints and duration set above.
        tw.step();
        const std::vector<glm::vec3>& route = loop.route();
        ASSERT_EQ(route.size(), 4u);
        EXPECT_EQ(route[0], spots[3]) << "the loop always starts at the last waypoint";
        std::vector<float> rest;
        // Folds a waypoint into one number, x * 3 + z, which differs for each spot: 300, 100, -300
        // and, for the last one, -100. The sequence therefore records the order, and sorting it
        // shows that none is lost or doubled.
        for (size_t i = 1; i < route.size(); ++i) rest.push_back(route[i].x * 3 + route[i].z);
        orders.insert(rest);
        std::vector<float> sorted = rest;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<float>{-300, 100, 300})) << "the other three, each once";

        tw.advance(2.0);
        const glm::vec3 facing = glm::normalize(glm::vec3(0, 0, 1) - plane.transform().position());
        EXPECT_GT(glm::length(plane.transform().position() - spots[3]), 10.0f) << "it flies";
        EXPECT_NEAR(glm::dot(plane.transform().forward(), facing), 1.0f, 1e-3f) << "it faces (0, 0, 1)";
        // The waypoints are not children of the plane and need removing themselves. They go first,
        // because the list being walked belongs to a component on the plane.
        for (auto& point : loop.waypoints) engine::destroyNow(point->object());
        engine::destroyNow(plane);
    }
    // Three waypoints allow six orders; ten seeds need to give only two different ones.
    EXPECT_GT(orders.size(), 1u) << "the order differs from run to run";
}

// Adds an aircraft that can set off trigger volumes. Its scale of 3 is also the full size that
// regrowth has to reach again.
struct BoundaryTest : EnemyScene {
    // An aircraft tagged "helicopter" flying forward from (0, 0, 0) toward a boundary.
    ShootingFromAeroplane& aircraft(const std::string& tag) {
        engine::SceneObject& object = tw.create("Aircraft");
        // The tag is the caller's choice, and the tests use it to compare a "helicopter" with an
        // aircraft that must fly on.
        object.setTag(tag);
        object.transform().setLocalScale({3, 3, 3});
        makeTouchable(object);
        auto& mover = object.add<PlaneTransformer>();
        mover.planeMoverSpeed = 60.0f;
        mover.canTransform = true;
        return object.add<ShootingFromAeroplane>();
    }
};

TEST_F(BoundaryTest, AnAircraftThatTouchesTheBoundaryGrowsBackAtItsStart) {
    ShootingFromAeroplane& shooter = aircraft("helicopter");
    engine::SceneObject& wall = triggerVolume("Boundary", {0, 0, 30}, {100, 100, 2});
    wall.add<PlaneRotator>();
    engine::Transform& t = shooter.transform();
    tw.step();
    // In 0.6 s the aircraft would cover 36 units, while the wall's near face is at z = 29. A
    // position below 20 can therefore only mean that it was sent back.
    tw.advance(0.6);
    EXPECT_LT(t.position().z, 20.0f) << "sent back on touching the boundary";
    EXPECT_LT(t.localScale().x, 3.0f) << "growing from nothing";

    // With the mover off the aircraft stays clear of the wall; another 2 s of flight would bring a
    // second touch and restart the growth.
    shooter.get<PlaneTransformer>()->canTransform = false;
    tw.advance(2.0);
    EXPECT_NEAR(t.localScale().x, 3.0f, 1e-4f) << "full size 2 s after the touch";
}

TEST_F(BoundaryTest, MoveFromStartRestoresTheStartPoseAndRegrowsOverTwoSeconds) {
    ShootingFromAeroplane& shooter = aircraft("helicopter");
    shooter.get<PlaneTransformer>()->canTransform = false;
    engine::Transform& t = shooter.transform();
    // This pose is set before the first step, which is when the shooter takes note of its start
    // pose; the later move to (90, 90, 90) must not replace it.
    t.setLocalPosition({1, 2, 3});
    t.setLocalEulerAngles({0, 45, 0});
    tw.step();
    t.setLocalPosition({90, 90, 90});
    t.setLocalEulerAngles({10, 0, 0});
    shooter.MoveFromStart();
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(t.localEulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(t.localScale(), glm::vec3(0.0f));
    tw.advance(1.0);
    EXPECT_GT(t.localScale().x, 0.0f);
    EXPECT_LT(t.localScale().x, 3.0f);
    tw.advance(1.1);
    EXPECT_NEAR(t.localScale().x, 3.0f, 1e-4f);
}

TEST_F(BoundaryTest, OnlyHelicoptersAreSentBack) {
    ShootingFromAeroplane& shooter = aircraft("Untagged");
    triggerVolume("Boundary", {0, 0, 30}, {100, 100, 2}).add<PlaneRotator>();
    tw.step();
    tw.advance(1.0);
    // One second of flight is about 60 units, well past the wall at z = 30.
    EXPECT_GT(shooter.transform().position().z, 50.0f);
}

TEST_F(BoundaryTest, EnteringTheEndBoundaryHidesTheOffScreenMarker) {
    engine::SceneObject& torpedo = tw.create("Torpedo");
    makeTouchable(torpedo);
    engine::SceneObject& marker = tw.create("Marker");
    torpedo.add<CollisionDetector>().offScreenIndicator = &marker;
    auto& mover = torpedo.add<PlaneTransformer>();
    mover.planeMoverSpeed = 60.0f;
    mover.canTransform = true;
    triggerVolume("Sideline", {0, 0, 15}, {100, 100, 2});
    triggerVolume("EndBoundries", {0, 0, 40}, {100, 100, 2});
    tw.step();
    // After 0.4 s the torpedo is near z = 24, past Sideline (14 to 16) but short of EndBoundries
    // (39 to 41); after 0.8 s it is near 48 and has entered both. The volumes differ in name and
    // place only.
    tw.advance(0.4);
    EXPECT_TRUE(marker.activeSelf()) << "another volume leaves it shown";
    tw.advance(0.4);
    EXPECT_FALSE(marker.activeSelf());
}

}  // namespace
