#pragma once

#include <string>
#include <vector>

#include "economy/Bikes.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "toolkit/Singleton.h"

// The gun store's logic: the guns one at a time on a carousel, the player's selection, and the
// ways a locked gun is unlocked (free, bought for its coin price with the buy control, two
// rewarded videos, an alternative coin price, or the level progress). Coins are spent only by
// the press of a control that shows the price: showing a gun never buys it. It saves every gun's status
// ("VehicleStatusId" + id), the videos watched per gun ("RvToUnlock__" + id) and the selected
// gun ("SelectedVehicleId"). Saved values that make no sense (an unknown status, a video count
// below 0 or above 2) read as the nearest sound value with one warning.
class VehicleSelection : public Singleton<VehicleSelection> {
public:
    using VehicleStatus = ::VehicleStatus;
    using PurchaseType = ::PurchaseType;

    // The local rotation a store gun's holder turns to when the player test-fires it.
    glm::vec3 Rotations{0.0f};
    // The preference set once the player has fired in the store.
    static constexpr const char* hasPlayedKey = "isHandUsed";
    // The pointing hand shown until then.
    engine::Ref<engine::SceneObject> handForDirection;
    // The selected gun (mirror of "SelectedVehicleId").
    int32_t selectedBike = 0;
    // Every gun, by id.
    std::vector<Bikes> bikes;
    // The carousel's models in display order (each carries GunID).
    std::vector<engine::Ref<engine::SceneObject>> guns;
    // Position on the carousel.
    int32_t currentIndex = 0;
    // The gun last shown or selected: what the video and coin unlocks work on.
    int32_t tempVal = 0;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<VehicleSelection> m);

    // Loads the saved statuses and video counts (saving the scene's on a first run) and the selection.
    void onCreate() override;
    // Offers the video control when a video is there, shows the selection and the hint hand.
    void onStart() override;

    // Shows the owned guns' state: the selected model, its stats and the play control.
    void RefreshGarage();
    // The player picks a gun: selects an owned one, or offers its way of unlocking (a gun sold
    // for coins shows its buy control with the price).
    void OnBikeButtonClick(int id);
    // The buy control: a locked gun sold for coins is bought for its price and selected when
    // the wallet holds enough, else "Not Enough Cash".
    void BuyShownGun();
    // Unlocks and selects a gun as its purchase type allows (the level progress and the unlocks);
    // it spends nothing, since what unlocks a gun here (the progress, two videos, the coin
    // control's own price) has been earned or paid already.
    void UnlockVehicleInLevel(int vehicleId);
    // Shows the carousel's model at index and picks its gun.
    void ShowGun(int index);
    void ShowNextGun();
    void ShowPreviousGun();
    // The watch-video control: a video toward the shown gun while it is not yet unlocked.
    void DeductTheCount();
    // The pay-coins control: the alternative price of the shown gun.
    void DeductTheCountCoins();
    // 1: a video, then a count; 2: pay the coins at once.
    void ReloadSceneWithRV(int btn);
    // The saved video count of gun i (saving the scene's when missing), shown on the controls.
    int RvToUnlock(int i);
    int LoadRvToUnlock(int i);
    // Counts a watched video (btn 1) or pays the coins (btn 2) toward gun i.
    void SaveRvToUnlock(int i, int rvCount, int btn);
    // Keeps the watch-video control usable exactly when a video is there, asking again every second.
    void GetRV();
    // The pay-coins control back to its rest size.
    void ResetButtonScale();
    // The hint hand until the player has fired in the store.
    void CheckHandStatus();
    // The player fired in the store: the hint hand goes for good.
    void SavePlayerHandsStatus();

    // Videos that unlock a gun.
    static constexpr int kVideosToUnlock = 2;

private:
    Bikes* record(int id);
    void selectAndSave(Bikes& gun);
    void showStats(const Bikes& gun);
    void showPlayOnly();
    void showUnlockControls(const Bikes& gun);
    void showBuyControl(const Bikes& gun);
    void setBuyShown(bool shown);
    void showCount(const Bikes& gun);
    void markUnlocked(Bikes& gun);
    void setWatchVideoUsable(bool usable);
    int readVideoCount(int i);
};
