/*
 * Runs the Transform shortcuts inside a TestWorld, so tweens advance with the world's frames and
 * belong to that world's manager. The tests compare end poses with hand-worked ones, then look at
 * lifetime: destroying an object, killing by target, and a stopped game clock. The last test runs
 * two paths side by side, one through the Transform shortcut and one through ordinary setters, and
 * demands identical bits. Apart from it, positions and directions are compared within a small
 * distance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace engine::tween {
namespace {

// 1/16 s is exact in binary, so summed frames land on the tween ends without rounding.
constexpr double kFrame = 0.0625;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::length(actual - expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(TransformTweens, EachKindEndsWhereItSays) {
    // start launches the tweens, and read picks the one vector that shows their effect: a
    // position, a scale or the forward direction.
    struct Case {
        const char* name;
        std::function<void(Transform&)> start;
        std::function<glm::vec3(Transform&)> read;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"move",
         [](Transform& t) {
             move(t, {4, 5, 6}, 1.0f);
         },
         [](Transform& t) { return t.position(); },
         {4, 5, 6}},
        {"move relative",
         [](Transform& t) {
             // Relative to the start at (1, 2, 3), so y ends at 2 + 5 = 7 and the others stay.
             move(t, {0, 5, 0}, 1.0f).setRelative();
         },
         [](Transform& t) { return t.position(); },
         {1, 7, 3}},
        {"move local under a parent",
         [](Transform& t) {
             // Local (1, 0, 0) under a parent at (10, 0, 0) reads as (11, 0, 0) in the world.
             moveLocal(t, {1, 0, 0}, 1.0f);
         },
         [](Transform& t) { return t.position(); },
         {11, 0, 0}},
        {"moveY leaves x and z alone",
         [](Transform& t) {
             // Both tweens run on one position at the same time. Each may write only its own axis,
             // or one would undo the other.
             moveY(t, 9.0f, 1.0f);
             moveX(t, -1.0f, 0.5f);
         },
         [](Transform& t) { return t.position(); },
         {-1, 9, 3}},
        {"scale",
         [](Transform& t) { scale(t, 2.0f, 1.0f); },
         [](Transform& t) { return t.localScale(); },
         {2, 2, 2}},
        {"rotate",
         [](Transform& t) {
             rotate(t, {0, 90, 0}, 1.0f);
         },
         [](Transform& t) { return t.forward(); },
         {1, 0, 0}},
        {"blendable turns add up",
         [](Transform& t) {
             // The three turns sum to 90 degrees: 45, then 0 from the yoyo, which goes out and
             // back in its two loops, then 45 in local space. That swings forward from +z to +x.
             rotateBlendable(t, {0, 45, 0}, 1.0f);
             rotateBlendable(t, {0, 45, 0}, 0.5f).setLoops(2, LoopType::Yoyo);
             rotateBlendable(t, {0, 45, 0}, 0.5f, Space::Local).setEase(Ease::InOutBack);
         },
         [](Transform& t) { return t.forward(); },
         {1, 0, 0}},
        {"rotate local",
         [](Transform& t) {
             rotateLocal(t, {0, -90, 0}, 1.0f);
         },
         [](Transform& t) { return t.forward(); },
         {-1, 0, 0}},
        {"look at",
         [](Transform& t) {
             // The goal has the same x and y as the object at (1, 2, 3), so the direction is
             // straight along -z.
             lookAt(t, {1, 2, -10}, 1.0f);
         },
         [](Transform& t) { return t.forward(); },
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        SceneObject& object = world.create("Drone");
        if (std::string(c.name) == "move local under a parent") {
            SceneObject& boat = world.create("Boat");
            boat.transform().setPosition({10, 0, 0});
            object.transform().setParent(&boat.transform(), false);
        } else {
            object.transform().setPosition({1, 2, 3});
        }
        c.start(object.transform());
        // The longest tween lasts 1 s. The extra quarter second shows that the pose holds after
        // the end, and that finished tweens leave the manager.
        world.advance(1.25, kFrame);
        expectNear(c.read(object.transform()), c.expected);
        EXPECT_EQ(managerOf(world.world()).activeCount(), 0u);
    }
}

TEST(TransformTweens, DestroyedObjectKillsItsTweensQuietly) {
    test::TestWorld world;
    SceneObject& plane = world.create("Plane");
    bool called = false;
    // Both callbacks set the same flag, so either one running after the object's death fails the
    // test.
    Tween tween = move(plane.transform(), {0, 0, 100}, 2.0f).onComplete([&] { called = true; }).onKill([&] {
        called = true;
    });
    rotate(plane.transform(), {0, 720, 0}, 2.0f, RotateMode::FastBeyond360);
    moveY(plane.transform(), 10.0f, 2.0f);
    // Still waiting in its delay when the plane is destroyed at 0.5 s, so a tween that has not
    // begun is covered too.
    scale(plane.transform(), 3.0f, 2.0f).setDelay(1.0f);
    world.advance(0.5, kFrame);
    world.world().destroy(plane);
    world.advance(2.0, kFrame);
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(managerOf(world.world()).activeCount(), 0u);
    EXPECT_TRUE(world.log().lines().empty());
}

TEST(TransformTweens, KillAllOfATransformCompletesThem) {
    test::TestWorld world;
    SceneObject& heli = world.create("Heli");
    SceneObject& boat = world.create("Boat");
    move(heli.transform(), {0, 10, 0}, 1.0f);
    Tween other = move(boat.transform(), {5, 0, 0}, 1.0f);
    world.advance(0.25, kFrame);
    // Each shortcut marks its transform as the tween's target, which is how the call finds the one
    // tween of the helicopter. Passing true jumps it to its end at once, with no further frame,
    // and the boat's tween is untouched.
    EXPECT_EQ(killAll(&heli.transform(), true), 1);
    expectNear(heli.transform().position(), {0, 10, 0});
    EXPECT_TRUE(other.isPlaying());
}

TEST(TransformTweens, UnscaledTweensRunWhileTheGameIsPaused) {
    test::TestWorld world;
    SceneObject& panel = world.create("Panel");
    SceneObject& torpedo = world.create("Torpedo");
    move(panel.transform(), {0, 1, 0}, 0.5f).setUnscaled();
    move(torpedo.transform(), {0, 0, 1}, 0.5f);
    // Game time stands still while advance() still passes real time, which is the clock an
    // unscaled tween follows.
    world.world().clock().timeScale = 0.0f;
    world.advance(1.0, kFrame);
    expectNear(panel.transform().position(), {0, 1, 0});
    expectNear(torpedo.transform().position(), {0, 0, 0});
}

// A path tween writes its transform straight away; it must move and turn it exactly as the
// same path through setters of the transform would, under a parent that moves and turns.
TEST(TransformTweens, PathsWriteWhatTheirSettersWould) {
    struct Case {
        const char* name;
        PathLook look;
        Space space;
    };
    const Case cases[] = {
        {"world, facing nowhere", PathLook::None, Space::World},
        {"world, facing a point", PathLook::AtPoint, Space::World},
        {"world, facing ahead", PathLook::Ahead, Space::World},
        {"local, facing ahead", PathLook::Ahead, Space::Local},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        Transform& parent = world.create("Formation").transform();
        // A turned and scaled parent makes world and local values differ, so a mix-up of the two
        // spaces would show.
        parent.setEulerAngles({0, 30, 0});
        parent.setLocalScale(glm::vec3(1.5f));
        // Twins with the same parent and the same starting pose; from here on only the way they
        // are written differs.
        Transform& direct = world.create("Direct", &parent).transform();
        Transform& set = world.create("Set", &parent).transform();
        PathDesc desc;
        desc.points = {{10, 0, 5}, {0, 4, 20}, {-10, 0, 5}};
        desc.type = PathType::CatmullRom;
        desc.closed = true;
        PathFacing facing;
        facing.look = c.look;
        facing.point = {0, 50, 100};
        // Endless, so the tween outlives the loop below: 60 frames are 3.75 s, or two and a half
        // passes of 1.5 s, there and back.
        path(direct, desc, 1.5f, facing, c.space).setLoops(-1, LoopType::Yoyo);

        PathFollower follower;
        const bool local = c.space == Space::Local;
        follower.getPosition = [&set, local] { return local ? set.localPosition() : set.position(); };
        follower.setPosition = [&set, local](const glm::vec3& p) {
            local ? set.setLocalPosition(p) : set.setPosition(p);
        };
        // Rotation goes through the world setter even when the path is local; only the position
        // changes space.
        follower.setRotation = [&set](const glm::quat& q) { set.setRotation(q); };
        follower.facing = facing;
        managerOf(world.world()).path(follower, desc, 1.5f).setLoops(-1, LoopType::Yoyo);

        for (int frame = 0; frame < 60; ++frame) {
            // The parent moves on frames 3, 10, 17 and so on, and turns on 5, 16, 27 and so on,
            // with both on frame 38. The changes come before the step, so the tweens must work
            // with the parent's new pose, not a remembered one.
            if (frame % 7 == 3) parent.setPosition(parent.position() + glm::vec3(0.5f, 0, -1));
            if (frame % 11 == 5) parent.setEulerAngles(parent.eulerAngles() + glm::vec3(0, 4, 1));
            world.step(1, kFrame);
            // Compares bits, with no tolerance: even 0 and -0 differ. Any change to the order of
            // the float operations on one side can break this. The assertion ends the whole test
            // at the first differing frame, since later frames would only repeat the news.
            ASSERT_EQ(std::memcmp(&direct.localPosition(), &set.localPosition(), sizeof(glm::vec3)), 0)
                << "frame " << frame;
            ASSERT_EQ(std::memcmp(&direct.localRotation(), &set.localRotation(), sizeof(glm::quat)), 0)
                << "frame " << frame;
        }
    }
}

}  // namespace
}  // namespace engine::tween
