/*
 * Builds a small but complete store for tests, with a wallet, the unlock controls, the garage
 * panel and four guns in a test world. SetUp registers the component types and installs the
 * scripted ad network. A test then saves any preferences it needs and calls openStore, which wires
 * the objects together and runs one frame. The pointers to the wallet, screens, garage and store
 * are null until that call, so helpers such as owned must come after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CoinsManager.h"
#include "economy/GarageUIManager.h"
#include "economy/Registration.h"
#include "economy/VehicleSelection.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GunID.h"
#include "flow/Registration.h"
#include "flow/UIManager.h"
#include "services/Registration.h"
#include "tests/support/ScriptedAdNetwork.h"
#include "tests/support/TestWorld.h"

// The store with four guns: 0 free and owned, 1 bought for 300 coins, 2 and 3 promised by
// levels 4 and 8 (or two videos, or 500 coins); the wallet, the screens' unlock controls and
// the garage panel's popup and play control.
struct StoreScene : ::testing::Test {
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::global();
        engine::registerEngineComponents(registry);
        registerFlowComponents(registry);
        registerServicesComponents(registry);
        registerEconomyComponents(registry);
        // The network receives the address of watchVideos and not its value, so a test can change
        // the flag between two videos.
        engine::services::AdNetwork::setCurrent(
            std::make_unique<engine::test::ScriptedAdNetwork>(&watchVideos));
    }

    // Builds the store, with whatever the preferences hold already, and runs its first frame.
    VehicleSelection& openStore() {
        wallet = &tw.create("Wallet").add<CoinsManager>();
        screens = &tw.create("Screens").add<UIManager>();
        // The position of the label matters: the count is the first child of its control, and the
        // price is the second, after an icon.
        screens->RV_CountButton = &control("WatchVideo", "Count", 0);
        screens->RV_CountButton->add<engine::Button>();
        screens->Coins_RequiredButton = &control("PayCoins", "Price", 1);
        screens->NotCashText = &tw.create("NotCash");
        screens->NotCashText->setActive(false);
        garage = &tw.create("Garage").add<GarageUIManager>();
        garage->Popup = &tw.create("Popup");
        garage->Popup->setActive(false);
        garage->popupText = &tw.create("PopupText").add<engine::Text>();
        garage->playButton = &tw.create("Play");
        garage->buyButton = &tw.create("Buy");
        garage->buyButton->setActive(false);
        garage->buyPriceText = &tw.create("BuyPrice").add<engine::Text>();

        engine::SceneObject& storeObject = tw.create("Store");
        // The store stays switched off while its guns are added, so that it first runs with the
        // full list and not with an empty one.
        storeObject.setActive(false);
        store = &storeObject.add<VehicleSelection>();
        const PurchaseType types[] = {PurchaseType::Free, PurchaseType::CashUnlock, PurchaseType::LevelUnlock,
                                      PurchaseType::LevelUnlock};
        for (int id = 0; id < 4; ++id) {
            engine::SceneObject& model = tw.create("Gun" + std::to_string(id), &storeObject.transform());
            model.add<GunID>().gunId = id;
            Bikes gun;
            gun.bikeID = id;
            gun.type = types[id];
            gun.status = id == 0 ? VehicleStatus::Unlocked : VehicleStatus::Locked;
            gun.price = 300;
            // The guns get levels 0, 4, 8 and 12, so gun 2 is promised at level 8 and gun 3 at
            // level 12.
            gun.unlockAtLevel = id * 4;
            gun.CoinsToUnlock = 500;
            gun.bike = &model;
            store->bikes.push_back(gun);
            // Both lists are filled in the same order, which keeps a gun's id equal to its index
            // in each of them.
            store->guns.emplace_back(&model);
        }
        // Switching the store on and stepping once lets it read the preferences and show its
        // selected gun before the test goes on.
        storeObject.setActive(true);
        tw.step();
        return *store;
    }

    // Puts labelChild icons in front of one text child, so the text lands at exactly that index.
    // With 0 there is only the label; with 1 there is an icon and then the label.
    engine::SceneObject& control(const std::string& name, const std::string& label, size_t labelChild) {
        engine::SceneObject& object = tw.create(name);
        for (size_t i = 0; i <= labelChild; ++i) {
            engine::SceneObject& child = tw.create(i == labelChild ? label : "Icon", &object.transform());
            if (i == labelChild) child.add<engine::Text>();
        }
        return object;
    }

    // The child must exist and carry a Text, since neither is checked here.
    std::string textOn(const engine::Ref<engine::SceneObject>& control, size_t child) {
        return control->transform().child(child)->object().get<engine::Text>()->text;
    }

    engine::Preferences& saved() { return tw.world().preferences(); }
    // Reads the store's live status and not the saved one, so tests that care about saving check
    // the preferences as well.
    bool owned(int id) { return store->bikes[static_cast<size_t>(id)].status == VehicleStatus::Unlocked; }

    engine::test::TestWorld tw;
    bool watchVideos = true;
    // These objects belong to the test world; the fixture only points at them.
    CoinsManager* wallet = nullptr;
    UIManager* screens = nullptr;
    GarageUIManager* garage = nullptr;
    VehicleSelection* store = nullptr;
};
