#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SwipeRotate.h"
#include "health/HealthManager.h"
#include "health/Registration.h"
#include "tests/support/TestWorld.h"

// The least gameplay scene the outcome needs: the state controller, the game and level
// managers, a drag aimer, the two bars and the health manager, with the raised outcomes counted.
struct OutcomeScene : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerHealthComponents(engine::ComponentRegistry::global());
    }

    // Builds the scene for a level in a fresh world and runs its first frame (where the
    // health manager resets).
    void start(int totalTargets, float playerHealthValue = 500.0f) {
        tw.reset();
        tw.emplace();
        completes = 0;
        fails = 0;
        tw->create("Controller").add<GameController>();
        tw->create("Game").add<GameManager>();
        levels = &tw->create("Levels").add<LevelManager>();
        levels->currentLevel.totalTargets = totalTargets;
        levels->currentLevel.PlayerHealthValue = playerHealthValue;
        aimer = &tw->create("CameraRig").add<SwipeRotate>();
        health = &tw->create("Health").add<HealthManager>();
        health->playerHealth = bar("PlayerBar");
        health->opponentHealth = bar("OpponentBar");
        GameController::onLevelComplete.add(std::function<void()>([this] { ++completes; }));
        GameController::onLevelFail.add(std::function<void()>([this] { ++fails; }));
        tw->step();
    }

    engine::Image& bar(const std::string& name) {
        engine::SceneObject& object = tw->create(name);
        object.useTransform<engine::RectTransform>();
        return object.add<engine::Image>();
    }

    size_t failurePulses() const {
        size_t count = 0;
        for (const auto& pulse : engine::haptics::recorder()->played()) {
            if (pulse.type == engine::haptics::HapticType::Failure) ++count;
        }
        return count;
    }

    std::optional<engine::test::TestWorld> tw;
    LevelManager* levels = nullptr;
    SwipeRotate* aimer = nullptr;
    HealthManager* health = nullptr;
    int completes = 0;
    int fails = 0;
};
