/*
 * Times the change from a boot scene to the gameplay scene and checks that the loaded scene is
 * held back until it is let through. The fixture writes two tiny scenes, Boot with the
 * SceneSwitching component and Gameplay with a marker object. The first test samples the loading
 * bar frame by frame; the second calls the loader's methods directly and watches the activation
 * flag.
 */
#include <gtest/gtest.h>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/SceneSwitching.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/TestWorld.h"

namespace {

class SceneSwitchingTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        write("scenes/Boot.json",
              R"({"objects": [{"name": "Loader", "components": [{"type": "SceneSwitching"}]}]})");
        write("scenes/Gameplay.json", R"({"objects": [{"name": "Marker"}]})");
    }
};

TEST_F(SceneSwitchingTest, TheBarCreepsToTheLimitJumpsAndLetsTheGameplaySceneThroughHalfASecondLater) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Boot"));
    engine::SceneObject& barObject = tw.create("Bar");
    barObject.useTransform<engine::RectTransform>();
    engine::Ref<engine::Image> bar = &barObject.add<engine::Image>();
    auto* loader = tw.world().findObject("Loader")->get<SceneSwitching>();
    loader->LoadingBar = bar;

    // One frame of 1/60 s at a time; record when the bar jumps and when the scene switches.
    const double dt = 1.0 / 60.0;
    double jumpedAt = -1.0;
    double switchedAt = -1.0;
    float highestCreep = 0.0f;
    float fillAtTwoSeconds = -1.0f;
    int bootIndex = -1;
    // 240 frames are 4 s, well past the switch expected at about 2.78 s, so a switch that does not
    // come ends the loop and fails the assertion below.
    for (int frame = 1; frame <= 240 && switchedAt < 0.0; ++frame) {
        tw.step(1, dt);
        const double t = frame * dt;
        // Checked before the bar is read, so the bar is not touched once Gameplay is active.
        if (engine::scenes::active().name == "Gameplay") {
            switchedAt = t;
            break;
        }
        const float fill = bar->fillAmount();
        if (fill >= 0.95f && jumpedAt < 0.0) jumpedAt = t;
        if (fill < 0.95f) highestCreep = fill;
        if (frame == 135) fillAtTwoSeconds = fill;  // 0.25 s held, then 2 s of creeping
        if (frame == 20) bootIndex = loader->currentSceneIndex;
    }
    EXPECT_EQ(bootIndex, 0);
    EXPECT_NEAR(fillAtTwoSeconds, 0.4f, 0.01f);
    EXPECT_GT(highestCreep, 0.4f);
    EXPECT_LT(highestCreep, 0.41f) << "the creep stops just over the limit";
    // The creep reaches 0.4 at 2.25 s, frame 135, and the jump follows about two frames later; the
    // tolerance of 0.05 s is three frames.
    EXPECT_NEAR(jumpedAt, 2.28, 0.05);
    ASSERT_GT(switchedAt, 0.0) << "the gameplay scene never became active";
    EXPECT_NEAR(switchedAt - jumpedAt, 0.5, 0.05);
    EXPECT_NE(tw.world().findObject("Marker"), nullptr);
}

TEST_F(SceneSwitchingTest, TheLoadedSceneIsLetThroughOnlyOnce) {
    engine::test::TestWorld tw(1, dir);
    ASSERT_TRUE(tw.world().scenes().loadNow("Boot"));
    auto* loader = tw.world().findObject("Loader")->get<SceneSwitching>();
    tw.step();
    // Loading has already begun during the step above, so this second start must be refused with a
    // warning.
    loader->StartSceneLoading();
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "already loading"));
    tw.advance(0.5);
    ASSERT_TRUE(loader->async);
    EXPECT_FALSE(loader->async->allowActivation) << "held back while the bar creeps";
    loader->ActivateNextScene();
    EXPECT_TRUE(loader->async->allowActivation);
    EXPECT_FALSE(loader->oneTime);
    // Clearing the flag by hand makes a repeated activation visible: if the second call still
    // acted, the flag would be true again.
    loader->async->allowActivation = false;
    loader->ActivateNextScene();
    EXPECT_FALSE(loader->async->allowActivation) << "a second call changes nothing";
}

}  // namespace
