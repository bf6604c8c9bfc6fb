/*
 * Exercises the collision world through its public calls, with a fresh world for each test or
 * table row. Body descriptions from the small builders go to createBody, which returns the id used
 * for later calls. Poses, forces and rigid settings are changed between steps; step then advances
 * the world, and takeEntries hands over the touches that began. Rays and poses can be read without
 * a step in between. Expected distances come from simple geometry, mostly unit boxes on the z
 * axis, so changing a builder's default size shifts many of the numbers below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/detail/CollisionWorld.h"

namespace engine::physics::detail {
namespace {

// Fifty steps make one second.
constexpr float kStep = 0.02f;
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The size is the full edge length, so the default box reaches 0.5 from its centre. Many expected
// distances below rest on that half unit.
ShapeDesc box(glm::vec3 size = glm::vec3(1.0f)) { return ShapeDesc{ShapeKind::Box, glm::vec3(0.0f), size}; }

ShapeDesc sphere(float radius) {
    ShapeDesc shape;
    shape.kind = ShapeKind::Sphere;
    shape.radius = radius;
    return shape;
}

// Leaves rigid unset, which makes the body static. The builders below start from this one and add
// to it.
BodyDesc bodyAt(glm::vec3 position, ShapeDesc shape = box()) {
    BodyDesc desc;
    desc.shape = shape;
    desc.pose.position = position;
    return desc;
}

BodyDesc kinematicAt(glm::vec3 position, ShapeDesc shape = box()) {
    BodyDesc desc = bodyAt(position, shape);
    // The values are positional: mass 1, kinematic, no gravity. The dynamic builder uses the same
    // order, so a change to the order of the fields in RigidDesc would alter both.
    desc.rigid = RigidDesc{1.0f, true, false};
    return desc;
}

BodyDesc dynamicAt(glm::vec3 position, ShapeDesc shape = box(), bool gravity = true) {
    BodyDesc desc = bodyAt(position, shape);
    desc.rigid = RigidDesc{1.0f, false, gravity};
    return desc;
}

BodyDesc triggerAt(glm::vec3 position, ShapeDesc shape = box()) {
    BodyDesc desc = bodyAt(position, shape);
    desc.isTrigger = true;
    return desc;
}

// Reads the pose first so that rotation and scale survive the move.
void moveTo(CollisionWorld& world, BodyId id, glm::vec3 position) {
    BodyPose pose = world.getPose(id);
    pose.position = position;
    world.setPose(id, pose);
}

// Steps and gathers every entry of those steps.
std::vector<TouchEntry> stepFor(CollisionWorld& world, int steps) {
    std::vector<TouchEntry> all;
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        // Entries are taken after each step, so the result keeps the order in which the steps
        // produced them.
        for (const TouchEntry& e : world.takeEntries()) all.push_back(e);
    }
    return all;
}

// The order of the two bodies in an entry is not fixed, so tests look for a body on either side.
bool involves(const TouchEntry& e, BodyId id) { return e.a == id || e.b == id; }

// Starts at the origin with a unit direction along +Z, so the z of a hit point equals its
// distance.
const Ray kForward{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};

TEST(CollisionWorldRaycast, FindsTheNearestBodyThatTheMaskAndTriggerChoiceAllow) {
    CollisionWorld world;
    BodyDesc trigger = triggerAt({0, 0, 5});
    trigger.layer = 2;
    BodyDesc wall = bodyAt({0, 0, 10});
    wall.layer = 1;
    BodyDesc ball = bodyAt({0, 0, 20}, sphere(1.0f));
    ball.layer = 3;
    const BodyId triggerId = world.createBody(trigger);
    const BodyId wallId = world.createBody(wall);
    const BodyId ballId = world.createBody(ball);

    struct Case {
        const char* name;
        uint32_t mask;
        bool hitTriggers;
        float maxDistance;
        BodyId expected;
        float distance;
    };
    // Near faces lie at 5 - 0.5 = 4.5 for the trigger, 10 - 0.5 = 9.5 for the wall and 20 - 1 = 19
    // for the ball. Bit n of the mask admits layer n, so 1u << 3 leaves the ball alone. An empty
    // BodyId stands for a miss.
    const std::vector<Case> cases = {
        {"everything, triggers too", kAllLayers, true, 100.0f, triggerId, 4.5f},
        {"everything, no triggers", kAllLayers, false, 100.0f, wallId, 9.5f},
        {"trigger layer masked out", ~(1u << 2), true, 100.0f, wallId, 9.5f},
        {"only the ball's layer", 1u << 3, false, 100.0f, ballId, 19.0f},
        {"no layer at all", 0u, true, 100.0f, BodyId{}, 0.0f},
        {"too short to reach the wall", kAllLayers, false, 9.0f, BodyId{}, 0.0f},
        {"reaching forever", 1u << 3, false, kInfinity, ballId, 19.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<BodyHit> hit = world.raycast(kForward, c.maxDistance, c.mask, c.hitTriggers);
        ASSERT_EQ(hit.has_value(), bool(c.expected));
        if (!hit) continue;
        EXPECT_EQ(hit->body, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        // The normal points back at the ray, against its +Z direction.
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

TEST(CollisionWorldRaycast, HandsBackTheBodysUserData) {
    CollisionWorld world;
    int owner = 7;
    BodyDesc desc = bodyAt({0, 0, 3});
    desc.userData = &owner;
    world.createBody(desc);
    const auto hit = world.raycast(kForward, 10.0f, kAllLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->userData, &owner);
}

TEST(CollisionWorldRaycast, HitsMovedBodiesWhereTheyAreNowWithoutAStep) {
    CollisionWorld world;
    const BodyId kinematic = world.createBody(kinematicAt({0, 0, 30}));
    const BodyId fixed = world.createBody(bodyAt({0, 0, 40}));
    world.step(kStep);

    // No step runs between this move and the ray cast, so the ray must use the new pose itself: 6
    // - 0.5 = 5.5.
    moveTo(world, kinematic, {0, 0, 6});
    auto hit = world.raycast(kForward, 100.0f, kAllLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, kinematic);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);

    // At x = 5 the box spans 4.5 to 5.5 and clears the ray. The static body is moved as well,
    // since it too must be found at its new place, 3 - 0.5 = 2.5.
    moveTo(world, kinematic, {5, 0, 6});
    moveTo(world, fixed, {0, 0, 3});
    hit = world.raycast(kForward, 100.0f, kAllLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, fixed);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

// A kinematic body keeps its bounds while it rests; each way of changing it afterwards must
// still reach rays and trigger entries.
TEST(CollisionWorldRaycast, KinematicBodyChangedAfterRestingIsSeenAsItIsNow) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 scale;
        float expectedDistance;
    };
    // The near face is the centre minus half the scale: 6 - 0.5 = 5.5, 3 - 0.5 = 2.5 and 6 - 2 =
    // 4.
    const Case cases[] = {
        {"put back where it is", {0, 0, 6}, glm::vec3(1.0f), 5.5f},
        {"moved along the ray", {0, 0, 3}, glm::vec3(1.0f), 2.5f},
        {"grown where it is", {0, 0, 6}, glm::vec3(4.0f), 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionWorld world;
        const BodyId kinematic = world.createBody(kinematicAt({0, 0, 6}));
        const BodyId gate = world.createBody(triggerAt({0, 0, 3}, box({0.2f, 0.2f, 0.2f})));
        // Several steps without a change let the kinematic body come to rest before it is altered.
        // It is far from the gate, so nothing may be reported yet.
        EXPECT_TRUE(stepFor(world, 8).empty());

        BodyPose pose = world.getPose(kinematic);
        pose.position = c.position;
        pose.scale = c.scale;
        world.setPose(kinematic, pose);
        // Triggers are left out, otherwise the gate, whose near face is at 2.9, could be hit
        // before the body under test.
        const auto hit = world.raycast(kForward, 100.0f, kAllLayers, false);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, kinematic);
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);

        const std::vector<TouchEntry> entries = stepFor(world, 3);
        // The gate spans 2.9 to 3.1 along z. Comparing the near face is enough here because the
        // far face lies beyond 2.9 in all three cases; only the moved box, from 2.5 to 3.5,
        // overlaps. A new case nearer the origin would need the far face compared too.
        const bool reachesGate = c.position.z - 0.5f * c.scale.z < 3.1f;
        ASSERT_EQ(entries.size(), reachesGate ? 1u : 0u);
        if (reachesGate) {
            EXPECT_TRUE(involves(entries[0], gate));
        }
    }
}

TEST(CollisionWorldRaycast, PlacesAnOffsetShapeByTheOwnersRotationAndScale) {
    CollisionWorld world;
    BodyDesc desc = bodyAt({0, 0, 0});
    desc.shape.centre = {0, 0, 2};  // two units in front of the owner
    desc.pose.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    desc.pose.scale = glm::vec3(2.0f);
    world.createBody(desc);

    // Turned to face +X and doubled: the 2x2x2 box sits 4 units along +X.
    const Ray down{{4, 10, 0}, {0, -1, 0}};
    const auto hit = world.raycast(down, 100.0f, kAllLayers, false);
    ASSERT_TRUE(hit);
    // The doubled box has its top at y = 1, so a ray starting at y = 10 travels 9.
    EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
    // This ray passes where the box would be if the owner's rotation were ignored.
    EXPECT_FALSE(world.raycast(Ray{{0, 10, 4}, {0, -1, 0}}, 100.0f, kAllLayers, false));
}

TEST(CollisionWorldRaycast, BadInputGivesNoHitAndAWarning) {
    CollisionWorld world;
    // Lies straight ahead of the origin, so a sound ray such as kForward would hit it. The misses
    // below therefore come from the input being refused.
    world.createBody(bodyAt({0, 0, 5}));
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
    };
    // An infinite distance is missing from this list because it is valid, as the mask test shows;
    // only NaN and negative distances are refused.
    const std::vector<Case> cases = {
        {"zero direction", {{0, 0, 0}, {0, 0, 0}}, 100.0f},
        {"NaN direction", {{0, 0, 0}, {0, kNaN, 1}}, 100.0f},
        {"NaN origin", {{kNaN, 0, 0}, {0, 0, 1}}, 100.0f},
        {"infinite origin", {{0, 0, -kInfinity}, {0, 0, 1}}, 100.0f},
        {"NaN distance", kForward, kNaN},
        {"negative distance", kForward, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::Capture capture;
        EXPECT_FALSE(world.raycast(c.ray, c.maxDistance, kAllLayers, true));
        EXPECT_TRUE(capture.contains(log::Level::Warning, "Ray cast"));
    }
}

// The table amounts to two rules. A pair with a trigger in it is reported as Trigger if at least
// one of the two has a rigid part, kinematic or dynamic. A pair of solids is reported as Contact
// only if one of them is dynamic. Static pairs give nothing.
TEST(CollisionWorldTouch, ReportsOnlyThePairsThatTheGameCallsTouches) {
    struct Case {
        const char* name;
        BodyDesc first;
        BodyDesc second;
        std::optional<TouchKind> expected;
    };
    // The boxes sit half a unit apart and so overlap by half, which means a missing entry comes
    // from the kinds of body and not from a gap. The dynamic ones have no gravity, so that falling
    // plays no part.
    const std::vector<Case> cases = {
        {"static trigger and static solid", triggerAt({0, 0, 0}), bodyAt({0.5f, 0, 0}), std::nullopt},
        {"static trigger and kinematic solid", triggerAt({0, 0, 0}), kinematicAt({0.5f, 0, 0}),
         TouchKind::Trigger},
        {"static solid and kinematic trigger", bodyAt({0, 0, 0}),
         [] {
             BodyDesc d = kinematicAt({0.5f, 0, 0});
             d.isTrigger = true;
             return d;
         }(),
         TouchKind::Trigger},
        {"static solid and kinematic solid", bodyAt({0, 0, 0}), kinematicAt({0.5f, 0, 0}), std::nullopt},
        {"static solid and floating dynamic solid", bodyAt({0, 0, 0}), dynamicAt({0.5f, 0, 0}, box(), false),
         TouchKind::Contact},
        {"static solids", bodyAt({0, 0, 0}), bodyAt({0.5f, 0, 0}), std::nullopt},
        {"kinematic solids", kinematicAt({0, 0, 0}), kinematicAt({0.5f, 0, 0}), std::nullopt},
        {"kinematic solid and floating dynamic solid", kinematicAt({0, 0, 0}),
         dynamicAt({0.5f, 0, 0}, box(), false), TouchKind::Contact},
        {"static triggers", triggerAt({0, 0, 0}), triggerAt({0.5f, 0, 0}), std::nullopt},
        {"static trigger and kinematic trigger", triggerAt({0, 0, 0}),
         [] {
             BodyDesc d = kinematicAt({0.5f, 0, 0});
             d.isTrigger = true;
             return d;
         }(),
         TouchKind::Trigger},
        {"kinematic solid and floating dynamic trigger", kinematicAt({0, 0, 0}),
         [] {
             BodyDesc d = dynamicAt({0.5f, 0, 0}, box(), false);
             d.isTrigger = true;
             return d;
         }(),
         TouchKind::Trigger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionWorld world;
        const BodyId first = world.createBody(c.first);
        const BodyId second = world.createBody(c.second);
        // Running three steps also shows that an overlap is reported once and not again in each
        // step.
        const std::vector<TouchEntry> entries = stepFor(world, 3);
        if (!c.expected) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].kind, *c.expected);
        EXPECT_TRUE(involves(entries[0], first) && involves(entries[0], second));
    }
}

TEST(CollisionWorldTouch, TriggerEntryFiresOncePerEntryAndAgainAfterReentering) {
    CollisionWorld world;
    const BodyId gate = world.createBody(triggerAt({0, 0, 0}, box({2, 2, 2})));
    const BodyId drone = world.createBody(kinematicAt({0, 0, 10}, sphere(0.5f)));
    EXPECT_TRUE(stepFor(world, 3).empty());

    // The gate reaches 1 from the origin, so the sphere is now well inside it. Five steps inside
    // must still give a single entry.
    moveTo(world, drone, {0, 0, 0.5f});
    const std::vector<TouchEntry> entered = stepFor(world, 5);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].kind, TouchKind::Trigger);
    EXPECT_TRUE(involves(entered[0], gate) && involves(entered[0], drone));

    // Sliding about inside is not a new entry.
    moveTo(world, drone, {0.3f, 0, -0.3f});
    EXPECT_TRUE(stepFor(world, 3).empty());

    // Leaving gives no entry of its own, but it ends the touch, so the next overlap counts as new.
    moveTo(world, drone, {0, 0, 10});
    EXPECT_TRUE(stepFor(world, 3).empty());
    moveTo(world, drone, {0, 0, -0.5f});
    EXPECT_EQ(stepFor(world, 3).size(), 1u);
}

TEST(CollisionWorldTouch, MovingKinematicBodyEntersInTheStepItFirstOverlaps) {
    // A drone (sphere of radius 0.5) flies along z towards a gate 2 m wide about the origin, its
    // pose set before every step as a tween would. Bounds stretched ahead of a mover must neither
    // bring the entry forward nor hold it back, whichever way the drone went before.
    struct Case {
        const char* name;
        std::vector<float> path;  // the drone's z before each step
    };
    // The starting value is the first element, so n steps end at from + by * (n - 1).
    auto straight = [](float from, float by, int steps) {
        std::vector<float> z;
        for (int i = 0; i < steps; ++i) z.push_back(from + by * static_cast<float>(i));
        return z;
    };
    auto then = [](std::vector<float> first, const std::vector<float>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    // Worked by hand, the first path is at 1.6 in step 28 and at 1.3 in step 29, so the entry is
    // due at 29. The creeping path passes from 1.505 to 1.495 at step 11; its odd start keeps it
    // from landing on 1.5 exactly, where rounding would decide. The long flight ends at -86.1 and
    // then jumps to 0, against its earlier direction.
    const std::vector<Case> cases = {
        {"straight in", straight(10.0f, -0.3f, 40)},
        {"away first, then back", then(straight(4.0f, 0.3f, 12), straight(7.3f, -0.3f, 30))},
        {"creeping over the edge", straight(1.605f, -0.01f, 25)},
        {"long flight, then a jump in", then(straight(-60.0f, -0.9f, 30), {0.0f})},
        {"fast, then slower", then(straight(30.0f, -1.1f, 20), straight(8.0f, -0.7f, 20))},
    };
    const float reach = 1.0f + 0.5f;  // the gate's half width plus the drone's radius
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionWorld world;
        const BodyId gate = world.createBody(triggerAt({0, 0, 0}, box({2, 2, 2})));
        const BodyId drone = world.createBody(kinematicAt({0, 0, c.path.front()}, sphere(0.5f)));
        int expected = -1;
        int entered = -1;
        for (int i = 0; i < static_cast<int>(c.path.size()); ++i) {
            // The pose is set before the step and the entries are read after it, so index i stands
            // for the same moment in both expected and entered.
            moveTo(world, drone, {0, 0, c.path[static_cast<size_t>(i)]});
            // The absolute value covers approaches from either side. The comparison is strict, so
            // just touching does not count as overlapping. This simple distance holds because the
            // drone stays on the z axis.
            if (expected < 0 && std::abs(c.path[static_cast<size_t>(i)]) < reach) expected = i;
            world.step(kStep);
            for (const TouchEntry& e : world.takeEntries()) {
                EXPECT_TRUE(involves(e, gate) && involves(e, drone));
                if (entered < 0) entered = i;
            }
        }
        // Without this check, a path that misses the gate would leave both indexes at -1 and pass
        // the comparison below.
        ASSERT_GE(expected, 0) << "the path never reaches the gate";
        EXPECT_EQ(entered, expected);
    }
}

TEST(CollisionWorldTouch, FallingBoxLandsOnTheFloorWithOneContactEntry) {
    CollisionWorld world;
    // One unit thick and centred at -0.5, so its top is at y = 0.
    const BodyId floor = world.createBody(bodyAt({0, -0.5f, 0}, box({20, 1, 20})));
    const BodyId crate = world.createBody(dynamicAt({0, 3, 0}));

    std::vector<TouchEntry> entries;
    // Three seconds, while the fall takes about 0.7. The crate therefore rests on the floor for
    // most of the run, and that resting contact must not add entries.
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        for (const TouchEntry& e : world.takeEntries()) entries.push_back(e);
    }
    ASSERT_EQ(entries.size(), 1u);
    const TouchEntry& landing = entries[0];
    EXPECT_EQ(landing.kind, TouchKind::Contact);
    EXPECT_TRUE(involves(landing, floor) && involves(landing, crate));
    // From b towards a: up when the crate is a, down when it is b.
    const float up = landing.a == crate ? 1.0f : -1.0f;
    EXPECT_NEAR(landing.normal.y, up, 1e-3f);
    // The relative velocity is that of a seen from b. If the crate is a, it is about -7 and up is
    // 1; if the crate is b, it is about +7 and up is -1. The product is negative both ways. The
    // speed follows from a drop of 2.5: sqrt(2 * 9.81 * 2.5) = 7.0.
    EXPECT_LT(landing.relativeVelocity.y * up, -5.0f);  // hit at about 7 m/s

    const BodyPose rest = world.getPose(crate);
    // Half the crate's height above the floor's top.
    EXPECT_NEAR(rest.position.y, 0.5f, 0.05f);
    EXPECT_NEAR(world.getLinearVelocity(crate).y, 0.0f, 0.05f);
}

TEST(CollisionWorldTouch, RemovingABodyForgetsItsTouches) {
    CollisionWorld world;
    const BodyId gate = world.createBody(triggerAt({0, 0, 0}, box({2, 2, 2})));
    BodyId drone = world.createBody(kinematicAt({0, 0, 0}));
    // Spans 0.7 to 1.7 along z: inside the gate, which ends at 1, but clear of the drone, which
    // ends at 0.5. The first step thus yields two entries, one for each body in the gate.
    const BodyId crate = world.createBody(dynamicAt({0, 0, 1.2f}, box(), false));

    // The touches of the last step are still waiting when the drone goes.
    world.step(kStep);
    world.destroyBody(drone);
    EXPECT_FALSE(world.hasBody(drone));
    // Destroying a body must also drop its entries that nobody has taken, or the caller would
    // receive an id that no longer exists.
    const std::vector<TouchEntry> left = world.takeEntries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(involves(left[0], crate) && involves(left[0], gate));

    // The crate stays touching the gate throughout: no new entry for it.
    EXPECT_TRUE(stepFor(world, 2).empty());

    // A new body in the same place is a new touch.
    drone = world.createBody(kinematicAt({0, 0, 0}));
    const std::vector<TouchEntry> again = stepFor(world, 2);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(involves(again[0], drone) && involves(again[0], gate));

    log::Capture capture;
    world.destroyBody(BodyId{999});
    EXPECT_TRUE(capture.contains(log::Level::Warning, "no body 999"));
}

TEST(CollisionWorldRigid, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;  // of a 2 kg body after one step, pushed by 10 along +X
    };
    // The mass is 2 so that modes which divide by it differ from those which do not. With a step
    // of 0.02 the velocities are 0.1, 0.2, 5 and 10: the first two are spread over time, the last
    // two act at once.
    const std::vector<Case> cases = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        CollisionWorld world;
        BodyDesc desc = dynamicAt({0, 0, 0}, box(), false);
        desc.rigid->mass = 2.0f;
        const BodyId id = world.createBody(desc);
        world.addForce(id, {10, 0, 0}, c.mode);
        world.step(kStep);
        EXPECT_NEAR(world.getLinearVelocity(id).x, c.expectedVelocity, 1e-4f);
        // A force lasts one step only.
        world.step(kStep);
        // The same velocity again also shows that nothing slows the body down, since it has
        // neither gravity nor contacts.
        EXPECT_NEAR(world.getLinearVelocity(id).x, c.expectedVelocity, 1e-4f);
    }
}

TEST(CollisionWorldRigid, GravityPullsOnlyBodiesThatUseIt) {
    CollisionWorld world;
    const BodyId falling = world.createBody(dynamicAt({0, 0, 0}));
    const BodyId floating = world.createBody(dynamicAt({10, 0, 0}, box(), false));
    const BodyId kinematic = world.createBody(kinematicAt({20, 0, 0}));
    stepFor(world, 50);  // one second
    EXPECT_NEAR(world.getLinearVelocity(falling).y, -9.81f, 0.01f);
    // The exact fall is 4.905, but moving in 50 discrete steps is off by about 0.1, which the
    // tolerance allows for.
    EXPECT_NEAR(world.getPose(falling).position.y, -0.5f * 9.81f, 0.15f);
    // Compared exactly, because a body that nothing pushes must not drift at all.
    EXPECT_EQ(world.getPose(floating).position, glm::vec3(10, 0, 0));
    EXPECT_EQ(world.getPose(kinematic).position, glm::vec3(20, 0, 0));
}

TEST(CollisionWorldRigid, BecomingDynamicLaterKeepsThePoseAndFalls) {
    CollisionWorld world;
    const BodyId id = world.createBody(bodyAt({0, 5, 0}));
    stepFor(world, 5);
    EXPECT_FALSE(world.hasRigid(id));
    // The default description has to be dynamic with gravity on, otherwise the fall checked below
    // would not happen.
    world.setRigid(id, RigidDesc{});
    stepFor(world, 5);
    EXPECT_LT(world.getPose(id).position.y, 5.0f);
    // Taking the rigid part away makes the body static again. The exact comparison afterwards
    // shows that no speed from the fall is left over.
    world.setRigid(id, std::nullopt);
    const float y = world.getPose(id).position.y;
    stepFor(world, 5);
    EXPECT_EQ(world.getPose(id).position.y, y);
}

TEST(CollisionWorldInput, BadBodyValuesAreLoggedAndReplaced) {
    struct Case {
        const char* name;
        BodyDesc desc;
        const char* message;
    };
    BodyDesc negativeSize = bodyAt({0, 0, 5}, box({-1, 1, 1}));
    BodyDesc nanRadius = bodyAt({0, 0, 5}, sphere(kNaN));
    BodyDesc badLayer = bodyAt({0, 0, 5});
    // Layers index the bits of a 32-bit mask, hence the range 0 to 31 in the message.
    badLayer.layer = 40;
    BodyDesc zeroMass = dynamicAt({0, 0, 5}, box(), false);
    zeroMass.rigid->mass = 0.0f;
    // Only x is bad, which is why the check at the end looks at x alone.
    BodyDesc nanPose = bodyAt({kNaN, 0, 5});
    const std::vector<Case> cases = {
        {"negative size", negativeSize, "negative"},       {"NaN radius", nanRadius, "not a finite number"},
        {"layer out of range", badLayer, "outside 0..31"}, {"zero mass", zeroMass, "mass"},
        {"NaN position", nanPose, "non-finite pose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionWorld world;
        log::Capture capture;
        const BodyId id = world.createBody(c.desc);
        EXPECT_TRUE(capture.contains(log::Level::Warning, c.message));
        // Bad values do not stop creation: the caller still gets a usable id, and the steps that
        // follow must not bring a NaN back into the pose.
        EXPECT_TRUE(world.hasBody(id));
        stepFor(world, 2);
        EXPECT_TRUE(std::isfinite(world.getPose(id).position.x));
    }
}

}  // namespace
}  // namespace engine::physics::detail
