#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "app/autopilot/Aim.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "flow/LevelManager.h"
#include "flow/Registration.h"
#include "tests/support/TestWorld.h"

namespace {

// The autopilot passes over targets it can tell are farther without measuring them: whatever
// the view and the targets, it must pick the one a measure of every target picks.
TEST(NearestEnemy, PicksTheTargetThatMeasuringEveryOnePicks) {
    engine::registerEngineComponents(engine::ComponentRegistry::global());
    registerFlowComponents(engine::ComponentRegistry::global());
    engine::test::TestWorld tw;
    LevelManager& levels = tw.create("Levels").add<LevelManager>();
    engine::Camera& camera = tw.create("Camera").add<engine::Camera>();

    std::mt19937 draw(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto direction = [&] {
        const glm::vec3 d(unit(draw), unit(draw), unit(draw));
        return glm::length(d) > 1e-3f ? glm::normalize(d) : glm::vec3(0.0f, 0.0f, 1.0f);
    };
    for (int layout = 0; layout < 300; ++layout) {
        SCOPED_TRACE(layout);
        camera.transform().setRotation(engine::lookRotation(direction()));
        camera.transform().setPosition(glm::vec3(unit(draw), unit(draw), unit(draw)) * 20.0f);
        const glm::vec3 forward = camera.transform().forward();
        for (const auto& enemy : levels.currentLevel.EnemyAeroplanesList) engine::destroyNow(*enemy);
        levels.currentLevel.EnemyAeroplanesList.clear();
        for (int i = 0; i < 8; ++i) {
            // Half the targets near the crosshair, where a rough measure is least sure; some
            // far off to the side, above, below or behind.
            const glm::vec3 aim =
                i % 2 == 0 ? glm::normalize(forward + direction() * 0.05f * unit(draw)) : direction();
            engine::SceneObject& enemy = tw.create("Enemy");
            enemy.transform().setPosition(camera.transform().position() +
                                          aim * (30.0f + 200.0f * std::fabs(unit(draw))));
            levels.currentLevel.EnemyAeroplanesList.emplace_back(&enemy);
        }

        const void* measured = nullptr;
        float nearest = 1e9f;
        for (const auto& enemy : levels.currentLevel.EnemyAeroplanesList) {
            const std::optional<app::autopilot::Sight> s =
                app::autopilot::sightOf(&camera, enemy->transform().position());
            const float angle = s ? s->angle() : 180.0f;
            if (angle < nearest) {
                nearest = angle;
                measured = enemy.get();
            }
        }
        const std::optional<app::autopilot::Target> picked = app::autopilot::nearestEnemy(&camera);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->id, measured);
    }
    // Without a view every target is as far: the first listed is taken.
    const std::optional<app::autopilot::Target> blind = app::autopilot::nearestEnemy(nullptr);
    ASSERT_TRUE(blind.has_value());
    EXPECT_EQ(blind->id, levels.currentLevel.EnemyAeroplanesList.front().get());
}

}  // namespace
