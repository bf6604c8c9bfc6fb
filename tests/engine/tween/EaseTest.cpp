/*
 * Samples the easing curves directly, then through one tween that relies on the default ease.
 * Sweeping the enum by index checks what the eases share: both ends, and a name that leads back to
 * the same value. A table pins single points, and a scan of the whole curve measures how far
 * OutBack swings.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(ease)));
        EXPECT_NEAR(evaluate(ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(evaluate(ease, 1.0f), 1.0f, 1e-5f);
        EXPECT_EQ(easeFromName(easeName(ease)), ease);
    }
    // A name that fits no ease gives nullopt, not a fallback ease.
    EXPECT_EQ(easeFromName("outback"), std::nullopt);
}

TEST(Ease, ValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, InExpo at 0.5
    // is 2^-5 = 0.03125, and OutBounce first touches the end at 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        // Progress outside 0..1 (a long frame, NaN) is held at the ends.
        {Ease::OutQuad, 1.5f, 1.0f},
        {Ease::OutQuad, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // NaN equals nothing, itself included, so this passes only if the result is a real 0.
    EXPECT_EQ(evaluate(Ease::OutQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

float peak(Ease ease, float overshoot) {
    float highest = 0.0f;
    // 1001 samples, both ends included.
    for (int i = 0; i <= 1000; ++i)
        highest = std::max(highest, evaluate(ease, static_cast<float>(i) / 1000.0f, overshoot));
    return highest;
}

TEST(Ease, OutBackSwingsPastTheEndByItsOvershoot) {
    // The classic overshoot swings about 10% past the end; no overshoot never passes it.
    EXPECT_NEAR(peak(Ease::OutBack, kDefaultOvershoot), 1.1f, 0.005f);
    EXPECT_GT(peak(Ease::OutBack, 3.0f), peak(Ease::OutBack, kDefaultOvershoot));
    EXPECT_LE(peak(Ease::OutBack, 0.0f), 1.0f + 1e-6f);
}

TEST(Ease, TweensUseOutQuadUnlessTold) {
    EXPECT_EQ(TweenDesc{}.ease, Ease::OutQuad);
    TweenManager manager;
    float value = 0.0f;
    manager.to(value, 100.0f, 1.0f);
    manager.update(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75, so 75 of 100; a linear default would give 50.
    EXPECT_NEAR(value, 75.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::tween
