/*
 * Checks how bright a light flash looks from a point by its distance and its age, with two equal
 * flashes set at different distances in one world, read almost at once and again as the clock
 * passes their 0.4 seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/media/LightFlash.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LightFlash;

TEST(LightFlash, ABlastLightsTheSceneForAMomentBrighterWhenNear) {
    engine::test::TestWorld tw;
    auto flashAt = [&](glm::vec3 at) -> LightFlash& {
        auto& flash = tw.create("Blast").add<LightFlash>();
        flash.transform().setPosition(at);
        flash.color = {1, 0.5f, 0.25f, 1};
        flash.strength = 0.5f;
        flash.range = 100.0f;
        flash.seconds = 0.4f;
        return flash;
    };
    const LightFlash& near = flashAt({0, 0, 25});
    const LightFlash& far = flashAt({0, 0, 400});
    const glm::vec3 eye(0.0f);
    tw.step(1, 0.001);

    EXPECT_NEAR(near.glow(eye).r, 1.0f, 0.01f) << "twice the strength, close by";
    EXPECT_NEAR(near.glow(eye).g, 0.5f, 0.01f) << "in the flash's colour";
    EXPECT_NEAR(far.glow(eye).r, 0.125f, 0.01f) << "a quarter of it, four ranges off";
    EXPECT_LE(LightFlash::totalGlow(tw.world(), eye).r, 1.2f) << "never washes the scene out";

    tw.advance(0.2, 0.01);
    // With half of the 0.4 s gone, a linear fade would still give 0.5; the expected 0.25 is the
    // square of the half that is left.
    EXPECT_NEAR(near.glow(eye).r, 0.25f, 0.03f) << "half way, a quarter of the light";
    tw.advance(0.25, 0.01);
    EXPECT_EQ(LightFlash::totalGlow(tw.world(), eye), glm::vec3(0.0f)) << "gone once it has burnt";
}

}  // namespace
