#include <gtest/gtest.h>

#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/LowHealthWarning.h"
#include "tests/feedback/FeedbackScene.h"

namespace {

// The fleet's bar: a frame, its fill and its label, with the warning on the frame.
struct FleetBar {
    engine::Image* frame;
    engine::Image* fill;
    engine::Text* label;
    engine::AudioSource* sound;
    LowHealthWarning* warning;
};

FleetBar makeFleetBar(FeedbackScene& scene) {
    engine::RectTransform& bar = scene.element("Bar", {400, 900});
    engine::RectTransform& fill = scene.element("Fill", {400, 900});
    engine::RectTransform& label = scene.element("Label", {400, 950});
    FleetBar made{&bar.object().add<engine::Image>(), &fill.object().add<engine::Image>(),
                  &label.object().add<engine::Text>(), &bar.object().add<engine::AudioSource>(), nullptr};
    made.frame->color = {0.0f, 0.0f, 0.0f, 0.7f};
    made.label->color = {0.8f, 1.0f, 0.8f, 1.0f};
    made.sound->clip.name = "fleet_low";
    made.warning = &bar.object().add<LowHealthWarning>();
    made.warning->fill = *made.fill;
    made.warning->label = *made.label;
    made.warning->warningSound = *made.sound;
    return made;
}

bool isWarningRed(const engine::Color& c) { return c.r > 0.9f && c.g < 0.3f; }

// Low: the frame and the label flash red and the warning sounds, again every few seconds while
// the fleet stays low. A revive that lifts the bar, or the loss itself, ends it.
TEST_F(FeedbackScene, TheFleetBarWarnsWhileLowAndStopsOnceItRecoversOrEmpties) {
    FleetBar bar = makeFleetBar(*this);
    tw.step();
    bar.fill->setFillAmount(0.6f);
    tw.advance(1.0);
    EXPECT_FALSE(bar.warning->isWarning());
    EXPECT_FALSE(bar.sound->isPlaying());

    bar.fill->setFillAmount(0.25f);
    tw.step();
    EXPECT_TRUE(bar.warning->isWarning());
    EXPECT_TRUE(bar.sound->isPlaying()) << "the warning sounds as the fleet first runs low";
    EXPECT_TRUE(isWarningRed(bar.frame->color));
    EXPECT_TRUE(isWarningRed(bar.label->color));
    tw.advance(0.25);
    EXPECT_FALSE(isWarningRed(bar.frame->color)) << "it pulses, half a second a beat";
    tw.advance(1.0);
    EXPECT_FALSE(bar.sound->isPlaying());
    tw.advance(4.0);
    EXPECT_TRUE(bar.sound->isPlaying()) << "and sounds again while the fleet stays low";

    bar.fill->setFillAmount(0.5f);
    tw.step();
    EXPECT_FALSE(bar.warning->isWarning()) << "a revive ends it";
    EXPECT_FLOAT_EQ(bar.frame->color.a, 0.7f);
    EXPECT_FLOAT_EQ(bar.label->color.g, 1.0f) << "its own colours come back";

    bar.fill->setFillAmount(0.0f);
    tw.advance(1.0);
    EXPECT_FALSE(bar.warning->isWarning()) << "an empty fleet has lost; the loss says the rest";
}

}  // namespace
