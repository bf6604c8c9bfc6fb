/*
 * Builds paths from a start point and a description, and checks them by distance travelled, not by
 * curve parameter. The first tests query a Path directly for length, points and repairs. The later
 * ones let a TweenManager drive a PathFollower, whose callbacks read and write local variables, so
 * those locals must outlive the updates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Path.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::length(actual - expected), tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

// Two Bézier segments out to (10, 0, 10), with handles that make a rounded loop.
PathDesc roundedLoop() {
    PathDesc desc;
    desc.type = PathType::CubicBezier;
    // The points come in threes: where a segment ends, then its two handles. The start is not
    // listed, since the path gets it separately, and closing adds a third segment back to it.
    desc.points = {{10, 0, 0}, {3, 0, -4}, {7, 0, -4}, {10, 0, 10}, {14, 0, 3}, {14, 0, 7}};
    desc.closed = true;
    desc.resolution = 20;
    return desc;
}

TEST(Path, LinearPathIsWalkedByDistance) {
    PathDesc desc;
    desc.points = {{10, 0, 0}, {10, 0, 10}};
    const Path open({0, 0, 0}, desc);
    EXPECT_NEAR(open.length(), 20.0f, 1e-4f);
    // The two sides measure 20 together, so 0.25 is 5 along the first and 0.75 is 5 along the
    // second.
    expectNear(open.pointAt(0.25f), {5, 0, 0});
    expectNear(open.pointAt(0.75f), {10, 0, 5});

    desc.closed = true;
    const Path closed({0, 0, 0}, desc);
    // Closing adds the diagonal from (10, 0, 10) to the start, sqrt(200) or about 14.14.
    EXPECT_NEAR(closed.length(), 20.0f + std::sqrt(200.0f), 1e-3f);
    expectNear(closed.pointAt(1.0f), {0, 0, 0});
}

TEST(Path, CatmullRomPassesThroughEveryWaypoint) {
    PathDesc desc;
    desc.type = PathType::CatmullRom;
    desc.points = {{5, 2, 0}, {10, 0, 5}, {4, -1, 9}};
    const Path path({0, 0, 0}, desc);
    for (const glm::vec3& waypoint : desc.points) {
        // Where a waypoint falls along the length is not known beforehand, so the path is scanned
        // in 2001 samples and the closest one counts. The tolerance covers the gap between
        // samples.
        float nearest = 1e9f;
        for (int i = 0; i <= 2000; ++i) {
            nearest =
                std::min(nearest, glm::length(path.pointAt(static_cast<float>(i) / 2000.0f) - waypoint));
        }
        EXPECT_LT(nearest, 0.05f);
    }
}

TEST(Path, BadDescriptionsAreReportedAndRepaired) {
    log::Capture capture;
    PathDesc desc = roundedLoop();
    // Five points remain: one whole group of three and two left over, which are dropped.
    desc.points.pop_back();
    desc.resolution = 0;
    const Path path({0, 0, 0}, desc);
    EXPECT_TRUE(capture.contains(log::Level::Warning, "three points per segment"));
    EXPECT_TRUE(capture.contains(log::Level::Warning, "resolution"));
    EXPECT_EQ(path.segmentCount(), 2u);  // the whole segment and the closing one

    // With no points the path shrinks to its start, and any query has to give that point instead
    // of failing.
    const Path empty({1, 2, 3}, PathDesc{});
    EXPECT_TRUE(capture.contains(log::Level::Warning, "no segments"));
    expectNear(empty.pointAt(0.5f), {1, 2, 3});
}

TEST(PathTween, ClosedBezierPathReturnsToItsStartAtEvenSpeed) {
    TweenManager manager;
    glm::vec3 position{0.0f};
    PathFollower follower;
    follower.getPosition = [&] { return position; };
    follower.setPosition = [&](const glm::vec3& p) { position = p; };
    // Linear easing makes progress equal to time, so uneven steps below could come only from the
    // path itself.
    manager.path(follower, roundedLoop(), 1.0f).setEase(Ease::Linear);

    std::vector<float> steps;
    float farthest = 0.0f;
    glm::vec3 previous = position;
    for (int i = 0; i < 50; ++i) {
        manager.update(0.02f, 0.02f);
        steps.push_back(glm::length(position - previous));
        farthest = std::max(farthest, glm::length(position));
        previous = position;
    }
    expectNear(position, {0, 0, 0});
    // Rules out a follower that stayed near the start: the corner (10, 0, 10) lies about 14.1
    // away.
    EXPECT_GT(farthest, 10.0f);
    // Constant speed by arc length: no step much longer or shorter than the others.
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*longest / *shortest, 1.1f);
}

TEST(PathTween, LookModesTurnTheFollower) {
    struct Case {
        PathLook look;
        glm::vec3 expectedForward;
    };
    // At half time the follower is at (5, 0, 0). The path runs along +x, which gives the first
    // direction; the point to face, (5, 1000, 0), is straight above, which gives +y.
    const Case cases[] = {
        {PathLook::Ahead, {1, 0, 0}},
        {PathLook::AtPoint, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.look));
        TweenManager manager;
        glm::vec3 position{0.0f};
        // glm takes w first, so this is the identity, and forward starts as +z.
        glm::quat rotation{1, 0, 0, 0};
        PathFollower follower;
        follower.getPosition = [&] { return position; };
        follower.setPosition = [&](const glm::vec3& p) { position = p; };
        follower.setRotation = [&](const glm::quat& q) { rotation = q; };
        follower.facing.look = c.look;
        follower.facing.point = {5, 1000, 0};
        PathDesc desc;
        desc.points = {{10, 0, 0}};
        manager.path(follower, desc, 1.0f).setEase(Ease::Linear);
        manager.update(0.5f, 0.5f);
        expectNear(position, {5, 0, 0});
        expectNear(rotation * glm::vec3(0, 0, 1), c.expectedForward, 1e-2f);
    }
}

}  // namespace
}  // namespace engine::tween
