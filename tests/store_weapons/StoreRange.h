#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/Registration.h"
#include "economy/VehicleSelection.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/effects/Damageable.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/Analytics.h"
#include "flow/GunID.h"
#include "store_weapons/Registration.h"
#include "tests/support/TestWorld.h"

// Every analytics event the game sends, name and parameters.
class AnalyticsLog : public engine::services::Analytics {
public:
    explicit AnalyticsLog(std::vector<std::pair<std::string, engine::services::EventParameters>>& events)
        : events_(events) {}
    void logEvent(std::string_view name, const engine::services::EventParameters& parameters) override {
        events_.emplace_back(std::string(name), parameters);
    }

private:
    std::vector<std::pair<std::string, engine::services::EventParameters>>& events_;
};

// The store's test range: a camera at the origin looking along +Z, a target board 10 m ahead,
// the store with its pointing hand, and a store gun whose "StoreGun" collider sits 3 m ahead on
// a layer the shots do not see, so a press at the middle of the screen is a press on the gun.
struct StoreRange : ::testing::Test {
    static constexpr int kGunLayer = 8;
    static constexpr glm::vec2 kOnGun{960.0f, 540.0f};
    static constexpr glm::vec2 kOffGun{40.0f, 40.0f};

    engine::test::TestWorld tw;
    engine::Camera* camera = nullptr;
    engine::effects::Damageable* board = nullptr;
    VehicleSelection* store = nullptr;
    engine::SceneObject* hand = nullptr;
    engine::SceneObject* gun = nullptr;
    std::vector<std::pair<std::string, engine::services::EventParameters>> events;

    void SetUp() override {
        auto& registry = engine::ComponentRegistry::global();
        engine::registerEngineComponents(registry);
        registerEconomyComponents(registry);
        registerStoreWeaponsComponents(registry);
        engine::services::Analytics::setCurrent(std::make_unique<AnalyticsLog>(events));

        engine::SceneObject& eye = tw.create("Camera");
        eye.setTag("MainCamera");
        camera = &eye.add<engine::Camera>();

        engine::SceneObject& target = tw.create("Board");
        target.transform().setPosition({0, 0, 10});
        target.transform().setLocalScale({6, 6, 0.2f});
        target.add<engine::BoxCollider>();
        board = &target.add<engine::effects::Damageable>();
        board->maxHealth = 1000.0f;

        engine::SceneObject& storeObject = tw.create("Store");
        hand = &tw.create("Hand", &storeObject.transform());
        store = &storeObject.add<VehicleSelection>();
        store->handForDirection = *hand;

        gun = &tw.create("Gun_2");
        gun->setTag("StoreGun");
        gun->setLayer(kGunLayer);
        gun->transform().setPosition({0, 0, 3});
        gun->add<engine::BoxCollider>();
        gun->add<GunID>().gunId = 2;
    }

    void TearDown() override { engine::services::Analytics::setCurrent(nullptr); }

    // Puts a weapon of type W on the store gun, seeing everything but the gun's own layer.
    template <class W>
    W& arm() {
        W& weapon = gun->add<W>();
        weapon.playerCamera = *camera;
        weapon.ShotMask = static_cast<int32_t>(~(1u << kGunLayer));
        return weapon;
    }

    void hold(glm::vec2 at, double seconds) {
        tw.press(at);
        tw.advance(seconds);
    }

    size_t lockedGunEvents() const {
        size_t count = 0;
        for (const auto& [name, parameters] : events) count += name == "locked_gun_interaction";
        return count;
    }
};
