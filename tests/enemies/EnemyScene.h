#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/Registration.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "health/BaseHealthManager.h"
#include "health/HealthManager.h"
#include "health/Registration.h"
#include "tests/support/TestWorld.h"

// The least gameplay scene the enemies need: the state controller, the game and level
// managers and the health manager, with the level's record at hand, Complete counted, and
// helpers for bases, templates and trigger volumes.
struct EnemyScene : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerHealthComponents(engine::ComponentRegistry::global());
        registerEnemiesComponents(engine::ComponentRegistry::global());
        tw.create("Controller").add<GameController>();
        game = &tw.create("Game").add<GameManager>();
        levels = &tw.create("Levels").add<LevelManager>();
        level().totalTargets = 5;
        level().PlayerHealthValue = 100.0f;
        health = &tw.create("Health").add<HealthManager>();
        GameController::onLevelComplete.add(std::function<void()>([this] { ++completes; }));
    }

    LevelInfo& level() { return levels->currentLevel; }

    // A listed player base with its own bar that loses a quarter per hit.
    engine::SceneObject& base(const std::string& name, glm::vec3 position) {
        engine::SceneObject& object = tw.create(name);
        object.transform().setPosition(position);
        auto& bar = object.add<BaseHealthManager>();
        bar.damageDeductionValue = 0.25f;
        level().PlayerBaseList.push_back(&object);
        return object;
    }

    // A listed enemy target.
    engine::SceneObject& enemy(const std::string& name, glm::vec3 position) {
        engine::SceneObject& object = tw.create(name);
        object.transform().setPosition(position);
        level().EnemyAeroplanesList.push_back(&object);
        return object;
    }

    // A template made from JSON text.
    void addTemplate(const std::string& name, const std::string& json) {
        tw.world().resources().addTemplate(name, nlohmann::json::parse(json));
    }

    // A volume of the given name that other colliders enter.
    engine::SceneObject& triggerVolume(const std::string& name, glm::vec3 position, glm::vec3 size) {
        engine::SceneObject& object = tw.create(name);
        object.transform().setPosition(position);
        auto& box = object.add<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return object;
    }

    // Gives an object a solid box and a kinematic body, so that it meets trigger volumes.
    static void makeTouchable(engine::SceneObject& object) {
        object.add<engine::BoxCollider>();
        auto& body = object.add<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
    }

    // The player's health lost so far, in enemy hits.
    float playerHits() const { return (1.0f - health->playerCurrentHealth) / health->playerHeathDecrease; }

    // Objects of that name in the world now.
    size_t countNamed(const std::string& name) {
        size_t count = 0;
        for (engine::SceneObject* root : tw.world().roots()) {
            if (root->name() == name && !root->isDestroyPending()) ++count;
        }
        return count;
    }

    engine::test::TestWorld tw;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    HealthManager* health = nullptr;
    int completes = 0;
};
