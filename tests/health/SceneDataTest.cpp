/*
 * Checks that health components described in scene JSON come out with their references and numbers
 * filled in. A small scene is built from text, its objects are found by path, and the component
 * fields are compared with what the text says.
 */
#include <gtest/gtest.h>

#include "health/BaseHealthManager.h"
#include "tests/health/OutcomeScene.h"

namespace {

TEST(HealthSceneData, TheBarsAndTheBaseFieldsAreReadFromTheScene) {
    // The scene names its component types as strings, so both sets are registered before it is
    // built.
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    registerHealthComponents(engine::ComponentRegistry::global());
    engine::test::TestWorld tw;
    tw.buildScene(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "transform": {"type": "RectTransform"},
       "children": [{"name": "PlayerBar", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]},
                    {"name": "OpponentBar", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"}]}]},
      {"name": "Health", "components": [{"type": "HealthManager", "playerHealth": "Canvas/PlayerBar",
                                         "opponentHealth": "Canvas/OpponentBar"}]},
      {"name": "Base", "children": [{"name": "Blast", "components": [{"type": "ParticleSystem"}]}],
       "components": [{"type": "BaseHealthManager", "currentHealthValue": 0.8, "damageDeductionValue": 0.25,
                       "explosionParticle": "Base/Blast"}]}
    ]})");
    auto* health = tw.world().findObject("Health")->get<HealthManager>();
    ASSERT_NE(health, nullptr);
    // The JSON gives an object's path, but the field must hold the Image on that object.
    EXPECT_EQ(health->playerHealth.get(), tw.world().findObject("Canvas/PlayerBar")->get<engine::Image>());
    EXPECT_EQ(health->opponentHealth.get(),
              tw.world().findObject("Canvas/OpponentBar")->get<engine::Image>());
    auto* base = tw.world().findObject("Base")->get<BaseHealthManager>();
    ASSERT_NE(base, nullptr);
    // Exact comparison works because the literal is a float: 0.8 narrowed to float equals 0.8f but
    // not the double 0.8.
    EXPECT_EQ(base->currentHealthValue, 0.8f);
    EXPECT_EQ(base->damageDeductionValue, 0.25f);
    EXPECT_TRUE(base->explosionParticle);
    // Loading must also be quiet: a single warning fails the test and prints its text.
    for (const auto& line : tw.log().lines()) EXPECT_NE(line.level, engine::log::Level::Warning) << line.text;
}

}  // namespace
