/*
 * Loads the Harbour fixture scene into a test world and checks the view, physics, tweens, audio,
 * particles and input against it in one run. The checks share one timeline: time advanced or a tap
 * made for one is already in the state the next one reads, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scenes.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestWorld.h"

namespace {

std::filesystem::path fixtureContent() {
    // Climbs from tests/engine to tests and then goes down to fixtures/content. The path starts
    // from this source file, so moving the file to another depth breaks it.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "content";
}

// The engine layer working together on one small scene, as a game scene uses it.
TEST(HarbourScene, EveryPartOfTheEngineWorksTogether) {
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    engine::test::TestWorld tw(7, fixtureContent());
    ASSERT_TRUE(tw.world().scenes().loadNow("Harbour"));
    tw.step();
    for (const auto& line : tw.log().lines()) EXPECT_FALSE(engine::log::isProblem(line.level)) << line.text;

    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto hit = engine::physics::raycast(camera->viewportPointToRay(glm::vec2(0.5f, 0.5f)), 100.0f);
    ASSERT_TRUE(hit.has_value()) << "the boat sits in the middle of the view";
    EXPECT_EQ(hit->object.get(), tw.world().findObject("Boat"));

    engine::SceneObject* buoy = tw.world().findObject("Buoy");
    float startHeight = buoy->transform().position().y;
    tw.advance(0.75);
    EXPECT_GT(buoy->transform().position().y, startHeight + 0.3f) << "the buoy bobs on its tween";

    EXPECT_EQ(engine::AudioSystem::of(tw.world()).recorder().count("horn"), 1u);

    auto* splash = tw.world().findObject("Splash")->get<engine::ParticleSystem>();
    EXPECT_EQ(splash->particleCount(), 0u);
    tw.tap({960.0f, 120.0f});
    tw.step();
    EXPECT_GT(splash->particleCount(), 0u) << "the button's click plays the splash by name";
}

}  // namespace
