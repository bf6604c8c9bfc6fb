/*
 * Tests the animation engine mostly by calling Step with chosen time spans, so the expected values
 * can be worked out by hand. Starting an animation with an update callback reports the first value
 * at once; later steps advance it, report the last value, run the completion callback and release
 * it. One test runs whole world frames instead, to bring in the game's time scale. The last test
 * covers positions along a path of points.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"
#include "toolkit/SimpleAnimation.h"
#include "toolkit/SimpleVectorPath.h"

namespace {

SimpleAnimation& engineOf() { return SimpleAnimation::instance(); }

TEST(SimpleAnimation, ALinearRunReportsZeroAtOnceThenElapsedFractionsEndingOnExactlyOne) {
    engine::test::TestWorld tw;
    std::vector<float> values;
    int completed = 0;
    SimpleAnimation::AnimateLinear(
        2.0f, [&](float v) { values.push_back(v); },
        [&] {
            EXPECT_EQ(values.back(), 1.0f) << "onComplete runs after the last frame";
            ++completed;
        });
    // This value was reported by the start call itself, before any step.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0.0f);
    // Four steps of 0.5 fill the 2 seconds; the fifth shows that a finished animation is not
    // called again.
    for (int i = 0; i < 5; ++i) engineOf().Step(0.5f);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engineOf().numAnimations(), 0) << "released at the end of the finishing step";
}

TEST(SimpleAnimation, SmoothEasingAtTheEndsAndQuarters) {
    engine::test::TestWorld tw;
    std::vector<float> values;
    SimpleAnimation::Animate(1.0f, 0.0f, TimeStep::SMOOTH, [&](float v) { values.push_back(v); });
    for (int i = 0; i < 4; ++i) engineOf().Step(0.25f);
    ASSERT_EQ(values.size(), 5u);
    // The curve is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, and at 0.75 it is
    // 0.84375.
    const float expected[] = {0.0f, 0.15625f, 0.5f, 0.84375f, 1.0f};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(values[i], expected[i]) << "step " << i;
}

TEST(SimpleAnimation, ADelayHoldsProgressUntilTheFrameAfterItRunsOut) {
    engine::test::TestWorld tw;
    std::vector<float> values;
    SimpleAnimation::AnimateLinear(1.0f, 0.5f, [&](float v) { values.push_back(v); });
    // Two steps of 0.25 use up the 0.5 delay without reporting a value; the third is the first to
    // count, giving 0.25.
    engineOf().Step(0.25f);
    engineOf().Step(0.25f);
    EXPECT_EQ(values.size(), 1u) << "the frame in which the delay ran out does not advance";
    engineOf().Step(0.25f);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[1], 0.25f);
}

TEST(SimpleAnimation, CancelByTagSkipsJustStartedOnesAndNeverCompletes) {
    engine::test::TestWorld tw;
    int completed = 0;
    int untagged = 0;
    Animation* tagged = SimpleAnimation::AnimateLinear(
        1.0f, {}, [&] { ++completed; }, "fly");
    SimpleAnimation::AnimateLinear(1.0f, {}, [&] { ++untagged; });
    // Neither call has an effect: the tagged animation has not been through a step yet, and an
    // empty tag does not match untagged ones.
    SimpleAnimation::CancelAnimations("fly");
    SimpleAnimation::CancelAnimations("");
    engineOf().Step(0.1f);
    EXPECT_TRUE(tagged->isActive) << "started in the same frame, so not yet cancellable";
    SimpleAnimation::CancelAnimations("fly");
    engineOf().Step(0.1f);
    EXPECT_FALSE(tagged->isActive);
    // With the two steps before, this makes 1.4 seconds, enough for both one-second animations to
    // finish, so a count of 0 proves the cancel.
    for (int i = 0; i < 12; ++i) engineOf().Step(0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(untagged, 1) << "an empty tag stops nothing";
}

TEST(SimpleAnimation, AnimationsPauseWhileTheGameTimeScaleIsZero) {
    engine::test::TestWorld tw;
    std::vector<float> values;
    SimpleAnimation::AnimateLinear(1.0f, [&](float v) { values.push_back(v); });
    // Frames go through the world here, because the time scale must have its effect on the
    // animation.
    tw.step(2, 0.1);
    const float before = values.back();
    engine::time::setScale(0.0f);
    // At normal speed these ten frames would have finished the animation, so an unchanged value
    // shows the pause.
    tw.step(10, 0.1);
    EXPECT_EQ(values.back(), before);
    // Progress goes on from where it stopped, and 20 frames of 0.1 are more than the rest needs.
    engine::time::setScale(1.0f);
    tw.step(20, 0.1);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST(SimpleAnimation, HeightCurveArcsOverTheMiddleAndLandsOnTheTarget) {
    engine::test::TestWorld tw;
    engine::SceneObject& o = tw.create("coin");
    SimpleAnimation::AnimatePositionHeightCurve(1.0f, o.transform(), glm::vec3(10, 0, 0));
    engineOf().Step(0.5f);
    EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4);
    // Halfway along, the coin is 1.5 above the straight line between start and target, which lies
    // at height 0.
    EXPECT_NEAR(o.transform().position().y, 1.5f, 1e-4);
    engineOf().Step(0.5f);
    EXPECT_NEAR(glm::distance(o.transform().position(), glm::vec3(10, 0, 0)), 0.0f, 1e-4);
}

TEST(SimpleAnimation, ScaleUpStartsFromNothingAndAGoneObjectStillCompletes) {
    engine::test::TestWorld tw;
    engine::SceneObject& o = tw.create("pop");
    o.transform().setLocalScale(glm::vec3(2.0f));
    SimpleAnimation::AnimateLocalScaleTo1(1.0f, o.transform());
    // The starting scale of 2 is replaced by 0 in the start call, before any step, and the
    // animation ends at 1 rather than returning to 2.
    EXPECT_EQ(o.transform().localScale(), glm::vec3(0.0f));

    engine::SceneObject& gone = tw.create("gone");
    int completed = 0;
    SimpleAnimation::AnimatePosition(1.0f, gone.transform(), glm::vec3(1, 1, 1), [&] { ++completed; });
    // The target disappears while its animation is running; the steps below must cope with that
    // and still complete it.
    engine::destroyNow(gone);
    engineOf().Step(0.5f);
    engineOf().Step(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1.0f));
}

TEST(SimpleVectorPath, PositionAndDirectionAtCornersInsideAndBeyondThePath) {
    engine::test::TestWorld tw;
    engine::SceneObject& holder = tw.create("path");
    auto& path = holder.add<SimpleVectorPath>();
    // Two legs of length 10 meet at a right angle in (10, 0, 0), which makes 20 in all.
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(10, 0, 10)}) {
        engine::SceneObject& point = tw.create("Point", &holder.transform());
        point.transform().setPosition(p);
        path.points.emplace_back(&point);
    }
    struct Case {
        float distance;
        glm::vec3 position, direction;
    };
    // Distance 10 falls exactly on the corner and still gives the first leg's direction, while 15
    // lies 5 into the second leg. Distances beyond either end, 40 and -3, stop at the end point
    // and keep the direction of the nearest leg.
    const Case cases[] = {{10, {10, 0, 0}, {1, 0, 0}},
                          {15, {10, 0, 5}, {0, 0, 1}},
                          {40, {10, 0, 10}, {0, 0, 1}},
                          {-3, {0, 0, 0}, {1, 0, 0}}};
    for (const Case& c : cases) {
        auto [position, direction] = path.GetPositionAndDirection(c.distance);
        EXPECT_NEAR(glm::distance(position, c.position), 0.0f, 1e-4) << c.distance;
        EXPECT_NEAR(glm::distance(direction, c.direction), 0.0f, 1e-4) << c.distance;
    }
    EXPECT_FLOAT_EQ(path.totalLength(), 20.0f);
    // Measured again, the first leg would now be 110 long and the path 120.
    path.points.front()->transform().setPosition(glm::vec3(-100, 0, 0));
    EXPECT_FLOAT_EQ(path.totalLength(), 20.0f) << "the length is measured once";
}

}  // namespace
