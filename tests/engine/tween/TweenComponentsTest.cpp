/*
 * Plays tweens that are set up as components, mostly from scene JSON, as a scene author would. The
 * fixture registers the component types before each test, which has to happen before a scene names
 * them. The tests then step the world, steer the animation by named calls and compare the object's
 * position, also checking that the scene data raised no log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Registration.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenPath.h"
#include "tests/support/TestWorld.h"

namespace engine::tween {
namespace {

constexpr double kFrame = 0.0625;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::length(actual - expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

class TweenComponents : public ::testing::Test {
protected:
    // Runs before each test on the same global registry, so registering the types again has to be
    // harmless.
    void SetUp() override { registerComponents(ComponentRegistry::global()); }
    test::TestWorld world;
};

TEST_F(TweenComponents, AnimationFromSceneDataPlaysOnDemandAndRewinds) {
    world.buildScene(R"({"objects": [{"name": "Crate", "transform": {"position": [0, 0, 0]},
        "components": [{"type": "TweenAnimation", "kind": "Move", "endValue": [0, 4, 0], "duration": 1,
                        "ease": "Linear", "loops": 2, "loopType": "Yoyo", "playOnStart": false}]}]})");
    SceneObject* crate = world.world().findObject("Crate");
    ASSERT_NE(crate, nullptr);
    auto* animation = crate->get<TweenAnimation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->loopType, LoopType::Yoyo);
    int completions = 0;
    animation->onComplete.add([&] { ++completions; });

    // playOnStart is false, so half a second passes with the crate still at its start.
    world.advance(0.5, kFrame);
    expectNear(crate->transform().position(), {0, 0, 0});
    ASSERT_TRUE(animation->call("Play"));
    world.advance(0.5, kFrame);
    // One frame moves the crate 4 * 0.0625 = 0.25, so the tolerance of 0.3 leaves room for play to
    // begin a frame early or late.
    expectNear(crate->transform().position(), {0, 2, 0}, 0.3f);
    world.advance(2.0, kFrame);
    expectNear(crate->transform().position(), {0, 0, 0});
    // Two loops count as one completion, not one each.
    EXPECT_EQ(completions, 1);

    animation->call("Restart");
    world.advance(1.0, kFrame);
    expectNear(crate->transform().position(), {0, 4, 0}, 0.3f);
    animation->call("Rewind");
    // No frame is stepped in between, so the rewind has to write the position at once.
    expectNear(crate->transform().position(), {0, 0, 0});
    EXPECT_FALSE(animation->tween().isPlaying());
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(TweenComponents, PathFollowsItsClosedLoopLookingAhead) {
    world.buildScene(R"({"objects": [{"name": "Drone", "transform": {"position": [0, 5, 0]},
        "components": [{"type": "TweenPath", "waypoints": [[10, 5, 0], [10, 5, 10], [0, 5, 10]],
                        "pathType": "Linear", "closed": true, "duration": 4, "ease": "Linear",
                        "look": "Ahead"}]}]})");
    SceneObject* drone = world.world().findObject("Drone");
    ASSERT_NE(drone, nullptr);
    // The loop is a square of side 10 walked in 4 s, so after 0.5 s the drone is halfway along the
    // first side and faces +x.
    world.advance(0.5, kFrame);
    expectNear(drone->transform().forward(), {1, 0, 0}, 1e-2f);
    world.advance(3.5, kFrame);
    expectNear(drone->transform().position(), {0, 5, 0});
    EXPECT_TRUE(world.log().lines().empty());
}

TEST_F(TweenComponents, DestroyingTheComponentKillsItsTween) {
    SceneObject& buoy = world.create("Buoy");
    auto& animation = buoy.add<TweenAnimation>();
    animation.endValue = {0, 0, 8};
    animation.duration = 1.0f;
    world.step(2, kFrame);
    // The handle is copied out first, because the component may not be touched once it is
    // destroyed.
    const Tween tween = animation.tween();
    world.world().destroy(animation);
    // One frame lets the destruction take effect before the resting position is noted; after that,
    // not even a tiny move is accepted.
    world.step(1, kFrame);
    const glm::vec3 stopped = buoy.transform().position();
    world.advance(1.0, kFrame);
    EXPECT_EQ(buoy.transform().position(), stopped);
    EXPECT_FALSE(tween.isActive());
}

}  // namespace
}  // namespace engine::tween
