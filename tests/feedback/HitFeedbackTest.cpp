/*
 * Triggers the hit, kill, base damage, mute and spark effects and checks what each one shows and
 * when it ends. Most are set off through free Report functions that take no effect object, so the
 * tests first place the effect in the world and then read its images, text, camera or particles.
 * The first response to a marker or base report is checked without a step in between; fading and
 * ending are checked after time has been advanced. The durations, sizes and colours compared
 * against mostly come from the effect's own fields, so they can be tuned without touching the
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "feedback/BaseHitFeedback.h"
#include "feedback/HitMarker.h"
#include "feedback/HitSparks.h"
#include "feedback/MissionStats.h"
#include "feedback/MuteSign.h"
#include "tests/feedback/FeedbackScene.h"

namespace {

// The crosshair's hit marker with its mark and kill line on the canvas.
struct HitMarkerScene : FeedbackScene {
    void SetUp() override {
        FeedbackScene::SetUp();
        mark = &element("Mark", {960, 540}).object().add<engine::Image>();
        line = &element("KillText", {960, 420}).object().add<engine::Text>();
        // Set up switched off, as scene data would be, so its creation step sees its fields.
        engine::SceneObject& holder = tw.create("HitMarker", &canvas());
        holder.setActive(false);
        marker = &holder.add<HitMarker>();
        marker->mark = mark;
        marker->killText = line;
        // The creation step runs here, with mark and killText already filled in.
        holder.setActive(true);
        tw.step();
    }

    // Reads the object's own switch, which is what the marker flips to show and hide its mark and
    // line.
    bool markShown() const { return mark->object().activeSelf(); }
    bool lineShown() const { return line->object().activeSelf(); }

    engine::Image* mark = nullptr;
    engine::Text* line = nullptr;
    HitMarker* marker = nullptr;
};

TEST_F(HitMarkerScene, AHitFlashesAWhiteMarkAndAKillABiggerRedOneWithTheTargetsLeft) {
    EXPECT_EQ(HitMarker::instance, marker);
    EXPECT_FALSE(markShown());
    EXPECT_FALSE(lineShown());

    ReportPlayerHit(false, 3);
    EXPECT_TRUE(markShown());
    EXPECT_EQ(mark->color.r, marker->hitColor.r);
    EXPECT_EQ(mark->color.g, marker->hitColor.g);
    EXPECT_FALSE(lineShown()) << "a plain hit says nothing";
    // The extra 0.05 seconds carries the clock safely past the end of the flash rather than
    // exactly onto it.
    tw.advance(marker->hitSeconds + 0.05);
    EXPECT_FALSE(markShown()) << "the hit mark is gone after its seconds";

    ReportPlayerHit(true, 2);
    EXPECT_TRUE(markShown());
    EXPECT_EQ(mark->color.g, marker->killColor.g);
    // The cast to a reference throws if the mark has some other transform, which fails the test
    // instead of reading a wrong size.
    const auto& size = dynamic_cast<engine::RectTransform&>(mark->transform()).sizeDelta();
    EXPECT_GT(size.x, marker->hitSize * 1.2f) << "a kill's mark is bigger";
    ASSERT_TRUE(lineShown());
    EXPECT_EQ(line->text, "2 LEFT");
    tw.advance(marker->killSeconds + 0.05);
    EXPECT_FALSE(markShown());
    EXPECT_TRUE(lineShown()) << "the kill line stays a little longer";
    // The line has already been up for killSeconds + 0.05, so another full killTextSeconds takes
    // it well past its end. The check above needs killTextSeconds to be longer than that first
    // stretch.
    tw.advance(marker->killTextSeconds);
    EXPECT_FALSE(lineShown());

    // A kill counts as a hit too, so the two reports make 2 hits and 1 kill. The totals are exact,
    // so counting has to start from zero in this test.
    EXPECT_EQ(MissionStats::Hits(), 2);
    EXPECT_EQ(MissionStats::Kills(), 1);
}

// Zero and below share one text, so a count that runs past the last target does not show a
// negative number.
TEST(HitMarkerText, SaysHowManyTargetsAreLeft) {
    EXPECT_EQ(HitMarker::TargetsLeftText(5), "5 LEFT");
    EXPECT_EQ(HitMarker::TargetsLeftText(1), "1 LEFT");
    EXPECT_EQ(HitMarker::TargetsLeftText(0), "ALL TARGETS DOWN");
    EXPECT_EQ(HitMarker::TargetsLeftText(-1), "ALL TARGETS DOWN");
}

// The red edge flash over the canvas, a main camera to shake and a bar that lost health.
struct BaseHitScene : FeedbackScene {
    void SetUp() override {
        FeedbackScene::SetUp();
        engine::SceneObject& eye = tw.create("Eye");
        // The effect is not handed a camera; the tag is what marks this one as the main camera.
        eye.setTag("MainCamera");
        camera = &eye.add<engine::Camera>();
        engine::SceneObject& edge = element("DamageFlash", {960, 540}).object();
        flash = &edge.add<engine::Image>();
        // Alpha starts at zero, so the edge is invisible until a hit raises it.
        flash->color = engine::Color(0.85f, 0.04f, 0.04f, 0.0f);
        effect = &edge.add<BaseHitFeedback>();
        bar = &element("Fill", {200, 1000}).object().add<engine::Image>();
        bar->color = kGreen;
        tw.step();
    }

    static constexpr engine::Color kGreen{0.3f, 0.85f, 0.35f, 1.0f};
    engine::Camera* camera = nullptr;
    engine::Image* flash = nullptr;
    engine::Image* bar = nullptr;
    BaseHitFeedback* effect = nullptr;
};

TEST_F(BaseHitScene, AHitFlashesTheEdgesShakesTheViewAndPulsesTheBarThenAllSettles) {
    const glm::quat steady = camera->transform().rotation();
    ReportBaseHit();
    // The pulse shows at once: blue must climb from 0.35 to above 0.65 before any step has run.
    ReportBarDrop(bar);
    EXPECT_FLOAT_EQ(flash->color.a, effect->flashAlpha);
    EXPECT_GT(bar->color.b, kGreen.b + 0.3f) << "the bar turns toward white";
    tw.step(3);
    EXPECT_GT(flash->color.a, 0.0f);
    EXPECT_LT(flash->color.a, effect->flashAlpha) << "the flash fades";
    // The quaternion (1, 0, 0, 0) is no rotation. The shake is kept apart from the transform, so
    // whatever reads the camera's own rotation is not disturbed.
    EXPECT_NE(camera->renderShake(), glm::quat(1, 0, 0, 0)) << "the drawn view shakes";
    EXPECT_EQ(camera->transform().rotation(), steady) << "the camera itself never moves";

    // The bar is still whitened at this point. If the second pulse took the current colour as the
    // one to return to, the bar would end on a paler green.
    ReportBarDrop(bar);
    tw.advance(1.0);
    EXPECT_FLOAT_EQ(flash->color.a, 0.0f);
    EXPECT_EQ(camera->renderShake(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(bar->color, kGreen) << "a second pulse on a pulsing bar still ends on the bar's own colour";
}

TEST_F(FeedbackScene, TheMuteSignShowsWhileTheSoundIsOff) {
    engine::SceneObject& sign = element("Sign", {100, 100}).object();
    sign.setActive(false);
    // The component sits on an object of its own, which stays active while the sign is off and can
    // therefore switch it on again.
    element("MuteSign", {100, 100}).object().add<MuteSign>().sign = &sign;
    tw.step();
    EXPECT_FALSE(sign.activeSelf());
    auto& mixer = engine::AudioSystem::of(tw.world()).mixer();
    mixer.setMuted(true);
    tw.step();
    EXPECT_TRUE(sign.activeSelf());
    mixer.setMuted(false);
    tw.step();
    EXPECT_FALSE(sign.activeSelf());
}

TEST_F(FeedbackScene, AHitOnMetalBurstsSparksThereWithoutMakingAnObject) {
    // With no emission over time and no play on awake, particles can only come from the reported
    // hit. World space, zero speed and a 0.01 radius keep them within 0.05 of it, and the 0.5
    // second lifetime has them gone after 0.6.
    tw.buildScene(R"({"objects": [{"name": "HitSparks", "components": [
        {"type": "ParticleSystem", "main": {"playOnAwake": false, "looping": false, "startLifetime": 0.5,
                                            "startSpeed": 0, "simulationSpace": "World"},
         "emission": {"rateOverTime": 0}, "shape": {"type": "Sphere", "radius": 0.01}},
        {"type": "HitSparks", "count": 12}]}]})");
    tw.step();
    auto* sparks = tw.world().findFirst<engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    // Counted before the hit, so an object spawned for the burst would show up as a difference.
    const std::size_t objects = tw.world().findAll<engine::SceneObject>().size();

    ReportMetalHit({40, 25, 300});
    tw.step();
    ASSERT_EQ(sparks->particleCount(), 12u);
    for (const engine::Particle& p : sparks->particles())
        EXPECT_LT(glm::distance(p.position, glm::vec3(40, 25, 300)), 0.05f) << "at the hit";
    EXPECT_EQ(tw.world().findAll<engine::SceneObject>().size(), objects) << "a hit makes no object";
    tw.advance(0.6);
    EXPECT_EQ(sparks->particleCount(), 0u) << "a short burst";
}

}  // namespace
