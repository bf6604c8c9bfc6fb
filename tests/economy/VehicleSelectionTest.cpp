/*
 * Checks the gun store from the player's side: browsing, buying, unlocking by videos, coins or
 * level progress, and what is saved. Most tests prepare the preferences, open the store, call the
 * methods that its controls would call, and then compare the live gun status, the wallet, the
 * visible controls and the saved values. Preferences that the store should load have to be set
 * before openStore, because it reads them as it starts. The last test drives the carousel through
 * gamepad input instead of direct calls.
 */
#include "engine/input/Feed.h"
#include "tests/economy/StoreScene.h"

namespace {

struct VehicleSelectionTest : StoreScene {};

TEST_F(VehicleSelectionTest, AFirstRunSavesEveryGunsStatusItsVideoCountAndTheFirstGun) {
    openStore();
    EXPECT_EQ(saved().getString("VehicleStatusId0", ""), "Unlocked");
    EXPECT_EQ(saved().getString("VehicleStatusId3", ""), "Locked");
    // The fallback of -1 differs from the expected 0, so this passes only if the store really
    // wrote the value.
    EXPECT_EQ(saved().getInt("RvToUnlock__2", -1), 0);
    EXPECT_EQ(saved().getInt("SelectedVehicleId", -1), 0);
    EXPECT_TRUE(garage->playButton->activeSelf());
}

TEST_F(VehicleSelectionTest, TheCarouselWrapsBothWays) {
    openStore();
    // Starting at the last of the four guns makes the next step wrap to 0, and the step back from
    // 0 wrap to 3.
    store->currentIndex = 3;
    store->ShowNextGun();
    EXPECT_EQ(store->currentIndex, 0);
    store->ShowPreviousGun();
    EXPECT_EQ(store->currentIndex, 3);
    EXPECT_TRUE(store->guns[3]->activeSelf());
    EXPECT_FALSE(store->guns[0]->activeSelf());
}

TEST_F(VehicleSelectionTest, ACoinGunShowsItsPriceAndIsBoughtOnlyByItsBuyControlWithEnoughCoins) {
    // Saved before the store opens, so that the wallet starts with exactly the price of gun 1.
    saved().setInt("Coin", 300);
    openStore();
    store->OnBikeButtonClick(2);  // a level gun first: its coin control shows its own price
    EXPECT_TRUE(screens->Coins_RequiredButton->activeSelf());
    store->OnBikeButtonClick(1);
    EXPECT_FALSE(owned(1));
    EXPECT_EQ(wallet->coins, 300) << "showing the gun spends nothing";
    EXPECT_TRUE(garage->buyButton->activeSelf());
    EXPECT_EQ(garage->buyPriceText->text, "BUY 300");
    EXPECT_FALSE(garage->playButton->activeSelf()) << "play would start with another gun";
    EXPECT_FALSE(screens->Coins_RequiredButton->activeSelf()) << "no control shows the level gun's price now";
    EXPECT_FALSE(screens->RV_CountButton->activeSelf());

    // One coin below the price of 300 tests the boundary: the purchase must fail and leave the 299
    // coins untouched.
    wallet->DecreaseCoins(1);
    store->BuyShownGun();
    EXPECT_FALSE(owned(1));
    EXPECT_EQ(wallet->coins, 299);
    EXPECT_EQ(garage->popupText->text, "Not Enough Cash");

    wallet->IncreaseCoins(1);
    store->BuyShownGun();
    // Repeats the press on a gun that is now owned; it must neither charge again nor take the
    // coins below zero.
    store->BuyShownGun();
    EXPECT_TRUE(owned(1));
    EXPECT_EQ(wallet->coins, 0) << "bought once, for exactly its price";
    EXPECT_EQ(saved().getInt("SelectedVehicleId", -1), 1);
    EXPECT_EQ(saved().getString("VehicleStatusId1", ""), "Unlocked");
    EXPECT_FALSE(garage->buyButton->activeSelf());
    EXPECT_TRUE(garage->playButton->activeSelf());
}

TEST_F(VehicleSelectionTest, ALevelGunOffersItsLevelTwoVideosOrItsCoins) {
    openStore();
    store->OnBikeButtonClick(2);
    EXPECT_EQ(garage->popupText->text, "Unlocks At Level 8");
    EXPECT_TRUE(screens->RV_CountButton->activeSelf());
    EXPECT_EQ(textOn(screens->RV_CountButton, 0), "0");
    EXPECT_EQ(textOn(screens->Coins_RequiredButton, 1), "$500");
    EXPECT_FALSE(garage->playButton->activeSelf());

    // A video that is not watched to its end must leave the count alone. After that two full
    // videos are needed: the first raises the count to 1, the second unlocks and selects the gun.
    watchVideos = false;
    store->DeductTheCount();
    EXPECT_EQ(saved().getInt("RvToUnlock__2", -1), 0) << "a video closed early counts nothing";
    watchVideos = true;
    store->DeductTheCount();
    EXPECT_EQ(saved().getInt("RvToUnlock__2", -1), 1);
    EXPECT_FALSE(owned(2));
    store->DeductTheCount();
    EXPECT_TRUE(owned(2));
    EXPECT_EQ(saved().getInt("SelectedVehicleId", -1), 2);
    EXPECT_TRUE(tw.log().contains("tatta22"));

    // The other level gun for coins: one short only plays the notice, exactly the price unlocks.
    saved().setInt("Coin", 499);
    // The wallet is already running, so its live amount is set along with the saved one to keep
    // the two in step.
    wallet->coins = 499;
    store->OnBikeButtonClick(3);
    store->DeductTheCountCoins();
    EXPECT_FALSE(owned(3));
    EXPECT_TRUE(screens->NotCashText->activeSelf());
    wallet->IncreaseCoins(1);
    store->DeductTheCountCoins();
    EXPECT_TRUE(owned(3));
    EXPECT_EQ(wallet->coins, 0);
}

TEST_F(VehicleSelectionTest, TheLevelProgressUnlocksOnlyWhatIsLockedAndLeavesTheRestAlone) {
    openStore();
    // The argument picks the gun and is not a level number: 3 unlocks gun 3, whose own level is
    // 12.
    store->UnlockVehicleInLevel(3);
    EXPECT_TRUE(owned(3));
    EXPECT_EQ(store->selectedBike, 3);
    // Moving the selection away first makes a wrong second selection visible, as it would put
    // selectedBike back to 3.
    store->OnBikeButtonClick(0);
    store->UnlockVehicleInLevel(3);
    EXPECT_EQ(store->selectedBike, 0) << "an owned gun is not selected again";

    // A coin gun that the progress earns costs no coins of the player's.
    wallet->IncreaseCoins(400);
    // Gun 1 costs 300 and the wallet holds 400, so a charge would succeed and show up as 100 coins
    // left.
    store->UnlockVehicleInLevel(1);
    EXPECT_TRUE(owned(1));
    EXPECT_EQ(wallet->coins, 400);
}

TEST_F(VehicleSelectionTest, ASelectedGunThePlayerDoesNotOwnStillStandsOnShowWithItsWayToUnlock) {
    // Gun 2 is selected but has no saved status, so the store opens on a gun that is still locked.
    saved().setInt("SelectedVehicleId", 2);
    openStore();
    EXPECT_TRUE(store->guns[2]->activeSelf());
    EXPECT_FALSE(store->guns[0]->activeSelf());
    EXPECT_EQ(garage->popupText->text, "Unlocks At Level 8");
    EXPECT_TRUE(screens->Coins_RequiredButton->activeSelf());
    EXPECT_FALSE(garage->playButton->activeSelf());
}

TEST_F(VehicleSelectionTest, DamagedSavedValuesReadAsTheNearestSoundOnes) {
    saved().setString("VehicleStatusId2", "Maybe");
    saved().setInt("RvToUnlock__3", 900);
    saved().setInt("RvToUnlock__1", -4);
    saved().setInt("SelectedVehicleId", 7);
    openStore();
    EXPECT_FALSE(owned(2)) << "the scene's status stands";
    // The video count is held between 0 and the two videos a gun needs, so 900 reads as 2 and -4
    // as 0. The selection 7 is past the last gun, 3, and falls back to the first.
    EXPECT_EQ(store->bikes[3].RvToUnlock, 2);
    EXPECT_EQ(store->bikes[1].RvToUnlock, 0);
    EXPECT_EQ(store->currentIndex, 0);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "neither Locked nor Unlocked"));
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "\"RvToUnlock__3\" is 900"));
}

TEST_F(VehicleSelectionTest, TheHintHandShowsUntilTheFirstShotInTheStore) {
    engine::SceneObject& hand = tw.create("Hand");
    openStore();
    // The hand is attached after the store has opened, so the test calls CheckHandStatus itself to
    // have it shown.
    store->handForDirection = &hand;
    store->CheckHandStatus();
    EXPECT_TRUE(hand.activeSelf());
    store->SavePlayerHandsStatus();
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_EQ(saved().getInt("isHandUsed", 0), 1);
    // The second check has to find the saved flag and keep the hand hidden; otherwise the hint
    // would return on a later visit.
    store->CheckHandStatus();
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_TRUE(tw.log().contains("Player has already played. Skipping game object."));
}

}  // namespace

namespace {

struct GarageTest : StoreScene {};

TEST_F(GarageTest, TheShoulderButtonsMoveTheCarouselWhileTheStoreIsOpen) {
    openStore();
    garage->panel = &tw.create("Panel");
    engine::input::connectGamepad(0);
    // Fixes the starting gun, so one press to the right must give 1 and one to the left must
    // return to 0.
    store->currentIndex = 0;
    engine::input::pressGamepadButton(0, engine::input::GamepadButton::RightShoulder);
    tw.step();
    EXPECT_EQ(store->currentIndex, 1);
    // The right button is let go before the left one is pressed, so that only one direction acts
    // in the next frame.
    engine::input::releaseGamepadButton(0, engine::input::GamepadButton::RightShoulder);
    engine::input::pressGamepadButton(0, engine::input::GamepadButton::LeftShoulder);
    tw.step();
    EXPECT_EQ(store->currentIndex, 0);

    garage->panel->setActive(false);
    // The button is still held from the step before, so it is released and pressed again to make a
    // new press. If the closed store reacted, the carousel would wrap from 0 to 3.
    engine::input::releaseGamepadButton(0, engine::input::GamepadButton::LeftShoulder);
    engine::input::pressGamepadButton(0, engine::input::GamepadButton::LeftShoulder);
    tw.step();
    EXPECT_EQ(store->currentIndex, 0) << "not while the store is closed";
}

}  // namespace
