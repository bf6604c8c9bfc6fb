// The shipped effects of a kill (content/templates): the big explosion and the wreck an aircraft
// leaves. They are pure show, so nothing in them may be aimed at, hit or counted, and everything
// they throw into the air must be gone again a few seconds later.
#include <gtest/gtest.h>

#include <string>

#include "enemies/FallingWreck.h"
#include "enemies/Registration.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "health/EnemyHealth.h"
#include "health/Registration.h"
#include "tests/support/TestWorld.h"

namespace {

struct KillEffectsContentTest : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerHealthComponents(engine::ComponentRegistry::global());
        registerEnemiesComponents(engine::ComponentRegistry::global());
    }

    engine::SceneObject* make(const std::string& name, glm::vec3 at) {
        const engine::Template* source = engine::resources::loadTemplate(name);
        EXPECT_NE(source, nullptr) << "content/templates/" << name << ".json is missing";
        if (source == nullptr) return nullptr;
        engine::SceneObject* made = engine::instantiate(*source, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        for (const engine::log::Line& line : tw.log().lines())
            EXPECT_FALSE(engine::log::isProblem(line.level)) << name << " wrote: " << line.text;
        return made;
    }

    engine::test::TestWorld tw;
};

struct EffectCase {
    const char* name;
    float secondsToClear;  // by which time nothing of it is left
};

const EffectCase kEffects[] = {{"BigExplosion", 8.0f}, {"AircraftWreck", 12.0f}};

TEST_F(KillEffectsContentTest, NothingAKillThrowsUpIsATargetAndAllOfItIsGoneSoonAfter) {
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        engine::SceneObject* made = make(effect.name, {0, 30, 0});
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->getAllInChildren<engine::Collider>(true).empty());
        EXPECT_TRUE(made->getAllInChildren<EnemyHealth>(true).empty());
        const std::vector<FallingWreck*> pieces = made->getAllInChildren<FallingWreck>(true);
        EXPECT_FALSE(pieces.empty()) << "something falls into the sea";
        for (FallingWreck* piece : pieces)
            EXPECT_EQ(piece->object().layer(), engine::physics::kIgnoreRaycastLayer)
                << piece->object().path();

        tw.advance(effect.secondsToClear);
        EXPECT_TRUE(tw.world().findAll<FallingWreck>(true).empty()) << "every piece has sunk";
        EXPECT_TRUE(tw.world().findAll<engine::ParticleSystem>(true).empty()) << "every effect has ended";
    }
}

}  // namespace
