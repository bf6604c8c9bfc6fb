/*
 * Puts together the end of a won level from single components, with no scene file, and checks the
 * rewards, the unlock progress and the store. Each test calls build() first, which wires the
 * objects together and steps one frame. A reward control starts the payment, the wallet is paid
 * after the coin flight, and then the level's progress moves the bar or, for an owned gun, is
 * reset. The progress lives in the preferences, which lets a test start from any number of wins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/CoinsManager.h"
#include "economy/Registration.h"
#include "economy/VehicleSelection.h"
#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GunID.h"
#include "flow/LevelManager.h"
#include "flow/Registration.h"
#include "flow/SceneLoad.h"
#include "flow/UIManager.h"
#include "services/Registration.h"
#include "tests/support/ScriptedAdNetwork.h"
#include "tests/support/TestWorld.h"

namespace {

// A won level's end: the wallet paying 50 a level, the unlock bar toward store gun 1 (three won
// levels fill it), the store with gun 0 owned and gun 1 promised by the level, and the panel's
// controls, each with its SceneLoad.
struct LevelEndTest : ::testing::Test {
    void SetUp() override {
        auto& registry = engine::ComponentRegistry::global();
        engine::registerEngineComponents(registry);
        registerFlowComponents(registry);
        registerServicesComponents(registry);
        registerEconomyComponents(registry);
    }

    void build() {
        // Handing over the address of watch lets a test change the outcome of the next video after
        // build() has run.
        engine::services::AdNetwork::setCurrent(std::make_unique<engine::test::ScriptedAdNetwork>(&watch));
        game = &tw.create("Game").add<GameManager>();
        wallet = &tw.create("Wallet").add<CoinsManager>();
        wallet->addCoinsCount = 50;
        screens = &tw.create("Screens").add<UIManager>();
        screens->unlockPanel = &hidden("UnlockPanel");
        screens->fillImageSlider = &tw.create("Bar").add<engine::Image>();
        screens->fillImageSliderValue = &tw.create("BarLabel").add<engine::Text>();
        screens->ContinueButton = &hidden("Continue");
        screens->RewardedButton = &hidden("Rewarded");
        screens->SkipButton = &hidden("Skip");
        plain = &control("NoBonus");
        tripled = &control("Cash3X");
        screens->NoBonusButton = &plain->object();
        screens->Cash3XButton = &tripled->object();

        engine::SceneObject& storeObject = hidden("Store");
        store = &storeObject.add<VehicleSelection>();
        // Ids match positions in the list, so bikes[1] is gun 1. Each model sits under the store
        // and carries a GunID with the same number as its entry.
        for (int id = 0; id < 2; ++id) {
            Bikes gun;
            gun.bikeID = id;
            gun.type = id == 0 ? PurchaseType::Free : PurchaseType::LevelUnlock;
            gun.status = id == 0 ? VehicleStatus::Unlocked : VehicleStatus::Locked;
            engine::SceneObject& model = tw.create("Model" + std::to_string(id), &storeObject.transform());
            model.add<GunID>().gunId = id;
            gun.bike = &model;
            store->bikes.push_back(gun);
        }
        game->vehicleSelection = store;

        levels = &tw.create("Levels").add<LevelManager>();
        // One won level is worth a third of the bar.
        levels->totalMilestone = 3;
        // An object apart from the store's model of that gun. The two share only the id 1, and
        // that is how the unlock finds the entry in the store.
        engine::SceneObject& promised = hidden("PromisedGun");
        promised.add<GunID>().gunId = 1;
        levels->currentLevel.gunReferanceInStore = &promised;
        // The first frame runs only now, when every reference is in place.
        tw.step();
    }

    engine::SceneObject& hidden(const std::string& name) {
        engine::SceneObject& object = tw.create(name);
        object.setActive(false);
        return object;
    }

    SceneLoad& control(const std::string& name) {
        engine::SceneObject& object = tw.create(name);
        object.add<engine::Button>();
        return object.add<SceneLoad>();
    }

    std::string label() { return screens->fillImageSliderValue->text; }
    // Progress is never negative, so -1 means that nothing was saved.
    float saved() { return tw.world().preferences().getFloat(LevelManager::kUnlockProgressKey, -1.0f); }

    engine::test::TestWorld tw;
    bool watch = true;
    GameManager* game = nullptr;
    CoinsManager* wallet = nullptr;
    UIManager* screens = nullptr;
    VehicleSelection* store = nullptr;
    LevelManager* levels = nullptr;
    SceneLoad* plain = nullptr;
    SceneLoad* tripled = nullptr;
};

TEST_F(LevelEndTest, ThreeWonLevelsFillTheBarAndUnlockTheLevelsGun) {
    build();
    // Each win starts from what the one before it saved: 0, then 1, then 2 of 3. The third fills
    // the bar, so the saved value goes back to 0, and the rewarded and skip controls show instead
    // of continue.
    const struct {
        const char* startLabel;
        const char* endLabel;
        float saved;
        bool continueShown;
    } wins[] = {
        {"PROGRESS: 0%", "PROGRESS: 33%", 1.0f, true},
        {"PROGRESS: 33%", "PROGRESS: 67%", 2.0f, true},
        {"PROGRESS: 67%", "GUN UNLOCKED", 0.0f, false},
    };
    for (const auto& win : wins) {
        SCOPED_TRACE(win.endLabel);
        // Without this the third win would still see the control turned on by the second.
        screens->ContinueButton->setActive(false);
        levels->CallUnlockSystem();
        // Long enough for the panel to show, yet early enough for the label to read the old
        // progress. The next 2.5 s let the bar finish moving.
        tw.advance(0.35);
        EXPECT_TRUE(screens->unlockPanel->activeSelf());
        EXPECT_EQ(label(), win.startLabel);
        tw.advance(2.5);
        EXPECT_EQ(label(), win.endLabel);
        EXPECT_FLOAT_EQ(saved(), win.saved);
        EXPECT_EQ(screens->ContinueButton->activeSelf(), win.continueShown);
    }
    EXPECT_TRUE(screens->RewardedButton->activeSelf());
    EXPECT_TRUE(screens->SkipButton->activeSelf());
    EXPECT_EQ(store->bikes[1].status, VehicleStatus::Unlocked);
    // The unlocked gun is also saved as the selected one.
    EXPECT_EQ(tw.world().preferences().getInt("SelectedVehicleId", -1), 1);
    EXPECT_TRUE(tw.log().contains("1gunID"));
}

TEST_F(LevelEndTest, ThePlainRewardPaysOnceAfterItsFlightHoweverOftenItIsPressed) {
    build();
    plain->ShowGunPanel();
    // The second press comes while the first payment is still on its way.
    plain->ShowGunPanel();
    EXPECT_FALSE(tripled->object().activeSelf()) << "the tripled control goes";
    // 1.7 s and then 0.2 s make 1.9 s, with the payment at 1.8 s in between. The 3 s after that
    // give a second payment time to show up, and the saved progress of 1 proves that the win
    // counted once as well.
    tw.advance(1.7);
    EXPECT_EQ(wallet->coins, 0);
    tw.advance(0.2);
    EXPECT_EQ(wallet->coins, 50);
    tw.advance(3.0);
    EXPECT_EQ(wallet->coins, 50);
    EXPECT_FLOAT_EQ(saved(), 1.0f) << "and the bar moved toward the level's gun";
}

TEST_F(LevelEndTest, TheTripledRewardPaysThreeTimesForAWatchedVideoAndNothingForAClosedOne) {
    build();
    // The video is closed early this time, and the same control is then used again with a watched
    // one.
    watch = false;
    tripled->LoadNextLevel3xBonus();
    tw.advance(2.5);
    EXPECT_EQ(wallet->coins, 0);
    EXPECT_TRUE(plain->object().activeSelf()) << "the plain reward is still there";
    EXPECT_FALSE(tripled->isButtonPressed) << "a closed video lets the control be used again";

    watch = true;
    tripled->LoadNextLevel3xBonus();
    tw.advance(2.5);
    // Three times the wallet's 50 coins a level.
    EXPECT_EQ(wallet->coins, 150);
    EXPECT_FALSE(plain->object().activeSelf());
}

TEST_F(LevelEndTest, AnOwnedGunResetsTheProgressAndReloadsASecondAfterThePayment) {
    build();
    // With two wins saved, one more would fill the bar, so a 0 afterwards can come only from the
    // reset or an unlock, and the closed panel rules out the unlock.
    tw.world().preferences().setFloat(LevelManager::kUnlockProgressKey, 2.0f);
    // Gun 0 is the one that build() marks as unlocked.
    levels->currentLevel.gunReferanceInStore->get<GunID>()->gunId = 0;
    plain->ShowGunPanel();
    tw.advance(1.9);
    EXPECT_EQ(wallet->coins, 50);
    EXPECT_FLOAT_EQ(saved(), 0.0f);
    EXPECT_FALSE(screens->unlockPanel->activeSelf()) << "no unlock panel for a gun the player has";
    EXPECT_TRUE(plain->sceneName.empty());
    // 3.0 s in all, past the reload that is due 1 s after the payment at 1.8 s. Until then the
    // control's scene name stays empty, and the reload fills it with the name of the running
    // scene.
    tw.advance(1.1);
    EXPECT_EQ(plain->sceneName, tw.world().scenes().activeScene().name) << "the reload started";
}

}  // namespace
