/*
 * Checks the alpha of an image through a fade effect that waits a second, rises to full, falls
 * back and stays at 0.1. The test samples the alpha at chosen times, while a second test makes
 * sure that a step of zero is turned down. The colour starts at an alpha of 0.3, which differs
 * from the first step, so the wait is visible.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "feedback/Fade.h"
#include "tests/feedback/FeedbackScene.h"

namespace {

struct FadeEffect : FeedbackScene {
    Fade& fade() {
        engine::SceneObject& object = element("Flash", {0, 0}).object();
        object.add<engine::Image>().color = engine::Color(0.2f, 0.4f, 0.6f, 0.3f);
        Fade& made = object.add<Fade>();
        made.waitTime = 0.1f;
        return made;
    }
};

TEST_F(FadeEffect, StepsUpThenDownAndEndsAtOneTenth) {
    Fade& f = fade();
    f.ShowEffect();
    struct Sample {
        double at;  // seconds after ShowEffect
        float alpha;
    };
    // Fine frames keep the drift of fourteen waits well inside the gaps between samples.
    double now = 0.0;
    for (const Sample s : {Sample{0.95, 0.3f},
                           {1.05, 0.7f},
                           {1.15, 0.8f},
                           {1.35, 1.0f},
                           {1.45, 1.0f},
                           {1.55, 0.9f},
                           {2.35, 0.1f},
                           {2.45, 0.1f},
                           {4.0, 0.1f}}) {
        // Samples sit halfway between the steps, which fall on the tenths of a second: 0.7 comes
        // at 1.0 and is read at 1.05, 0.8 comes at 1.1 and is read at 1.15.
        tw.advance(s.at - now, 0.001);
        now = s.at;
        const engine::Color c = f.get<engine::Image>()->color;
        EXPECT_NEAR(c.a, s.alpha, 1e-4f) << "at " << s.at << " s";
        EXPECT_EQ(c.r, 0.2f);
        EXPECT_EQ(c.b, 0.6f);
    }
}

TEST_F(FadeEffect, AStepThatIsNotPositiveIsRefused) {
    Fade& f = fade();
    // A zero step would never bring the alpha to its end value, so the effect must warn and leave
    // the image as it was.
    f.fadeAmount = 0.0f;
    f.ShowEffect();
    tw.advance(2.0, 0.05);
    EXPECT_EQ(f.get<engine::Image>()->color.a, 0.3f);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "fadeAmount"));
}

}  // namespace
