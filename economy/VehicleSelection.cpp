/*
 * Keeps each gun's record (owned or locked, videos watched, prices) in step with the preferences
 * and shows one gun at a time with the controls that suit it. onCreate loads the saves. The
 * carousel then turns a position in guns into a gun id, and OnBikeButtonClick keeps that id in
 * tempVal, which the later buy, video and coin presses act on. selectedBike is separate: it is the
 * gun to play, and moves when an owned gun is picked or a gun is unlocked. A cash purchase ends in
 * selectAndSave, which records the gun and refreshes the stand.
 */
#include "economy/VehicleSelection.h"

#include <algorithm>
#include <string>

#include "economy/CoinsManager.h"
#include "economy/GarageUIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "flow/GunID.h"
#include "flow/UIManager.h"
#include "services/AdManager.h"
#include "toolkit/CInvoker.h"

namespace {

constexpr const char* kStoreVideo = "RV Store Unlocked";
// What a store video gives, as the advert says it to the player: one of the videos a gun takes.
std::string storeVideoReward(int watchedSoFar) {
    // The count is of videos already watched, so a gun with 0 announces video 1.
    return "Unlock the gun: video " + std::to_string(watchedSoFar + 1) + " of " +
           std::to_string(VehicleSelection::kVideosToUnlock);
}
// This key and the video one are prefixes: the gun's number is appended, as in "VehicleStatusId2"
// and "RvToUnlock__2". Changing either would cut players off from what they have saved.
constexpr const char* kStatusKey = "VehicleStatusId";
constexpr const char* kVideoCountKey = "RvToUnlock__";
constexpr const char* kSelectedKey = "SelectedVehicleId";
// The pay-coins control's size at rest and when it pulses.
constexpr float kCoinButtonRest = 0.8f;
constexpr float kCoinButtonPulse = 1.0f;
constexpr float kCoinButtonSeconds = 0.1f;

void setShown(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

UIManager* screens() { return UIManager::instance; }

// The text on a control's child, or nullptr.
engine::Text* childText(const engine::Ref<engine::SceneObject>& control, size_t child) {
    // Gives nullptr for an empty control or one with too few children, so callers can pass a fixed
    // child position without checking the layout.
    if (!control || control->transform().childCount() <= child) return nullptr;
    return control->transform().child(child)->object().getInChildren<engine::Text>(true);
}

GunID* idOf(const engine::Ref<engine::SceneObject>& model) { return model ? model->get<GunID>() : nullptr; }

}  // namespace

void VehicleSelection::reflect(engine::Reflector& r) {
    r.field("Rotations", Rotations);
    r.field("handForDirection", handForDirection);
    r.field("bikes", bikes);
    r.field("guns", guns);
}

void VehicleSelection::methods(engine::Methods<VehicleSelection> m) {
    m.add("RefreshGarage", &VehicleSelection::RefreshGarage);
    m.add("OnBikeButtonClick", &VehicleSelection::OnBikeButtonClick);
    m.add("UnlockVehicleInLevel", &VehicleSelection::UnlockVehicleInLevel);
    m.add("ShowGun", &VehicleSelection::ShowGun);
    m.add("ShowNextGun", &VehicleSelection::ShowNextGun);
    m.add("ShowPreviousGun", &VehicleSelection::ShowPreviousGun);
    m.add("DeductTheCount", &VehicleSelection::DeductTheCount);
    m.add("DeductTheCountCoins", &VehicleSelection::DeductTheCountCoins);
    m.add("ReloadSceneWithRV", &VehicleSelection::ReloadSceneWithRV);
    m.add("GetRV", &VehicleSelection::GetRV);
    m.add("ResetButtonScale", &VehicleSelection::ResetButtonScale);
    m.add("CheckHandStatus", &VehicleSelection::CheckHandStatus);
    m.add("SavePlayerHandsStatus", &VehicleSelection::SavePlayerHandsStatus);
}

void VehicleSelection::onCreate() {
    Singleton::onCreate();
    // A duplicate stops before it touches the panel or the saves, so the first store stays the one
    // in use.
    if (isDuplicate()) return;
    if (GarageUIManager* garage = GarageUIManager::Instance()) garage->guns3Dmodels = &object();

    engine::Preferences& saved = world().preferences();
    for (size_t i = 0; i < bikes.size(); ++i) {
        Bikes& gun = bikes[i];
        // Loading a count also writes it to the preferences if the gun had none, and puts it on
        // the count label.
        LoadRvToUnlock(static_cast<int>(i));
        const std::string key = kStatusKey + std::to_string(gun.bikeID);
        // On the first run the status set up in the scene becomes the saved one; from then on the
        // save overrides the scene.
        if (!saved.hasKey(key)) {
            saved.setString(key, statusName(gun.status));
            continue;
        }
        const std::string status = saved.getString(key, "");
        // Any other text is reported and leaves both the record and the save as they are.
        if (status == "Unlocked" || status == "Locked") {
            gun.status = status == "Unlocked" ? VehicleStatus::Unlocked : VehicleStatus::Locked;
        } else {
            engine::log::warning("WARNING: the saved store status \"" + key + "\" is \"" + status +
                                 "\", neither Locked nor Unlocked; the gun keeps its status " +
                                 statusName(gun.status));
        }
    }
    if (saved.hasKey(kSelectedKey)) {
        selectedBike = saved.getInt(kSelectedKey, 0);
    } else {
        selectedBike = 0;
        saved.setInt(kSelectedKey, 0);
    }
}

void VehicleSelection::onStart() {
    if (isDuplicate()) return;
    setWatchVideoUsable(AdManager::IsRewardedAvailable(AdVariantReference(kStoreVideo)));
    // The game manager gets its reference to the store here, after the duplicate check, so it is
    // not handed a second copy.
    if (GameManager::instance != nullptr) GameManager::instance->vehicleSelection = this;
    RefreshGarage();
    currentIndex = selectedBike;
    // selectedBike comes from the save and may not fit the carousel, so a bad position falls back
    // to the first gun instead of indexing outside guns.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(guns.size())) {
        if (!guns.empty()) {
            engine::log::warning("WARNING: the store's carousel has no gun at " +
                                 std::to_string(currentIndex) + "; it starts at the first gun");
        }
        currentIndex = 0;
    }
    // A selected gun the player does not own (played through --gun) still stands on show, with
    // its name, its bars and its way to be unlocked; RefreshGarage shows owned guns only.
    const bool selectedOwned = selectedBike >= 0 && selectedBike < static_cast<int>(bikes.size()) &&
                               bikes[static_cast<size_t>(selectedBike)].status == VehicleStatus::Unlocked;
    if (!selectedOwned && !guns.empty()) ShowGun(currentIndex);
    CheckHandStatus();
}

// Visits owned guns only: the selected one is shown with its bars and the other owned ones are
// hidden. Locked models keep their state, so a caller that had one on show has to hide it itself.
void VehicleSelection::RefreshGarage() {
    bool anyUnlocked = false;
    for (Bikes& gun : bikes) {
        if (gun.status != VehicleStatus::Unlocked) continue;
        anyUnlocked = true;
        const bool selected = gun.bikeID == selectedBike;
        setShown(gun.bike, selected);
        if (selected) showStats(gun);
        // An owned gun counts as having all its videos, however it was won. This changes the
        // record in memory, not the saved count.
        gun.RvToUnlock = kVideosToUnlock;
        if (GunID* id = idOf(gun.bike)) id->isGunUnlocked = true;
    }
    // With no gun owned the controls stay as they were, since there would be nothing to play with.
    if (anyUnlocked) showPlayOnly();
}

void VehicleSelection::OnBikeButtonClick(int id) {
    // Set before any check, because the buy, video and coin controls later act on the gun kept
    // here and not on selectedBike.
    tempVal = id;
    Bikes* gun = record(id);
    if (gun == nullptr) return;
    if (gun->status == VehicleStatus::Unlocked) {
        selectedBike = gun->bikeID;
        world().preferences().setInt(kSelectedKey, selectedBike);
        RefreshGarage();
        showPlayOnly();
    } else {
        // Looking at a locked gun leaves selectedBike alone, so the player's last choice is still
        // the one to play. A free gun is the exception: the click itself unlocks and selects it.
        switch (gun->type) {
            case PurchaseType::LevelUnlock:
                if (GarageUIManager* garage = GarageUIManager::Instance())
                    garage->ShowPopup("Unlocks At Level " + std::to_string(gun->unlockAtLevel));
                showUnlockControls(*gun);
                break;
            case PurchaseType::CashUnlock: showBuyControl(*gun); break;
            case PurchaseType::Free: selectAndSave(*gun); break;
            case PurchaseType::VideoUnlock: setBuyShown(false); break;
        }
    }
    // Runs last because RefreshGarage shows the selected gun and ignores locked ones; this pass
    // leaves just the clicked model on, owned or not.
    for (Bikes& each : bikes) {
        const bool shown = each.bikeID == id;
        setShown(each.bike, shown);
        if (shown) showStats(each);
    }
}

void VehicleSelection::BuyShownGun() {
    Bikes* gun = record(tempVal);
    // The status test also stops a second press from paying again, since the first one has already
    // marked the gun as owned.
    if (gun == nullptr || gun->status == VehicleStatus::Unlocked || gun->type != PurchaseType::CashUnlock)
        return;
    CoinsManager* wallet = CoinsManager::instance;
    // A missing wallet is treated like an empty one. With a price of 300, 299 coins bring the
    // popup and 300 buy the gun.
    if (wallet == nullptr || wallet->coins < gun->price) {
        if (GarageUIManager* garage = GarageUIManager::Instance()) garage->ShowPopup("Not Enough Cash");
        return;
    }
    wallet->DecreaseCoins(gun->price);
    selectAndSave(*gun);
    engine::log::info("Bought gun " + std::to_string(gun->bikeID) + " for " + std::to_string(gun->price) +
                      " coins");
}

void VehicleSelection::UnlockVehicleInLevel(int vehicleId) {
    Bikes* gun = record(vehicleId);
    // An owned gun returns early, so unlocking it again does not move the player's selection.
    if (gun == nullptr || gun->status == VehicleStatus::Unlocked) return;
    switch (gun->type) {
        case PurchaseType::CashUnlock:
        case PurchaseType::Free:
        // No payment is checked or taken here, so the caller must have settled the gun's terms
        // first. Unlocking also makes it the selected gun.
        case PurchaseType::LevelUnlock: selectAndSave(*gun); return;
        case PurchaseType::VideoUnlock: return;
    }
}

// The index is a place in the carousel, not a gun id; the model's GunID component supplies the id
// for OnBikeButtonClick. currentIndex is not changed here, so the next and previous controls move
// it before they call.
void VehicleSelection::ShowGun(int index) {
    if (index < 0 || index >= static_cast<int>(guns.size())) {
        engine::log::warning("WARNING: the store's carousel has no gun at " + std::to_string(index));
        return;
    }
    for (auto& model : guns) setShown(model, false);
    setShown(guns[static_cast<size_t>(index)], true);
    GunID* id = idOf(guns[static_cast<size_t>(index)]);
    if (id == nullptr) {
        engine::log::warning("WARNING: the store's gun at " + std::to_string(index) + " has no GunID");
        return;
    }
    OnBikeButtonClick(id->gunId);
}

void VehicleSelection::ShowNextGun() {
    if (guns.empty()) return;
    // The carousel wraps: with four guns, position 3 is followed by 0.
    currentIndex = currentIndex + 1 >= static_cast<int>(guns.size()) ? 0 : currentIndex + 1;
    ShowGun(currentIndex);
}

void VehicleSelection::ShowPreviousGun() {
    if (guns.empty()) return;
    // Wraps the other way: from 0 to the last position, 3 of four guns.
    currentIndex = currentIndex - 1 < 0 ? static_cast<int>(guns.size()) - 1 : currentIndex - 1;
    ShowGun(currentIndex);
}

void VehicleSelection::DeductTheCount() {
    Bikes* gun = record(tempVal);
    // A press goes through while the gun has 0 or 1 videos counted; from 2 on it does nothing. The
    // coin control below follows the same limit.
    if (gun != nullptr && gun->RvToUnlock <= 1) ReloadSceneWithRV(1);
}

void VehicleSelection::DeductTheCountCoins() {
    Bikes* gun = record(tempVal);
    if (gun != nullptr && gun->RvToUnlock <= 1) ReloadSceneWithRV(2);
}

// Chooses the way to pay for the gun on show: 1 plays a rewarded video, 2 pays with coins at once,
// and other values do nothing. No scene is reloaded here.
void VehicleSelection::ReloadSceneWithRV(int btn) {
    if (btn == 2) {
        SaveRvToUnlock(tempVal, 1, 2);
        return;
    }
    if (btn != 1) return;
    engine::Ref<VehicleSelection> self = this;
    // The id is copied before the advert starts, so the video is credited to this gun even if
    // another one is on show when it ends.
    const int gun = tempVal;
    auto ended = [self, gun](bool watched) {
        // The advert ends later, when the store may be gone; the reference is tested before it is
        // used.
        if (!self) return;
        if (watched) {
            self->SaveRvToUnlock(gun, 1, 1);
        } else {
            // An advert that was not watched to its end gives nothing, and the video control's
            // availability is looked up again.
            self->GetRV();
        }
    };
    const Bikes* shown = record(gun);
    AdManager::ShowRewarded(AdVariantReference(kStoreVideo), ended, "", {},
                            storeVideoReward(shown != nullptr ? shown->RvToUnlock : 0));
}

// More than a read: it copies the saved count into the gun's record, refreshes the labels and
// flags the model once the count is full. The gun's status is not changed here.
int VehicleSelection::RvToUnlock(int i) {
    Bikes* gun = record(i);
    if (gun == nullptr) return 0;
    gun->RvToUnlock = readVideoCount(i);
    showCount(*gun);
    if (gun->RvToUnlock >= kVideosToUnlock) {
        if (GunID* id = idOf(gun->bike)) id->isGunUnlocked = true;
    }
    return gun->RvToUnlock;
}

int VehicleSelection::LoadRvToUnlock(int i) { return RvToUnlock(i); }

// Books one payment for a gun: 1 adds a watched video, 2 takes coins. The second argument is
// ignored, so a video call adds exactly one.
void VehicleSelection::SaveRvToUnlock(int i, int /*rvCount*/, int btn) {
    Bikes* gun = record(i);
    if (gun == nullptr) return;
    engine::Preferences& saved = world().preferences();
    const std::string key = kVideoCountKey + std::to_string(i);
    if (btn == 1) {
        // The addition stops at the largest int instead of overflowing into a negative count.
        gun->RvToUnlock = engine::saturatingAdd(gun->RvToUnlock, 1);
        engine::log::info("tatta2" + std::to_string(gun->RvToUnlock));
        saved.setInt(key, gun->RvToUnlock);
        showCount(*gun);
        // The new count is saved before this exit, so videos watched so far are kept towards the
        // next one.
        if (gun->RvToUnlock < kVideosToUnlock) return;
        markUnlocked(*gun);
        return;
    }
    if (btn != 2) return;
    Bikes* shown = record(tempVal);
    // The price is that of the gun on show, while the unlock goes to gun i. The coin path passes
    // tempVal as i, so both are the same gun there.
    const int price = shown != nullptr ? shown->CoinsToUnlock : gun->CoinsToUnlock;
    CoinsManager* wallet = CoinsManager::instance;
    // Having exactly the price is enough. On refusal the message is shown with its animations
    // restarted, so repeated presses replay it.
    if (wallet == nullptr || price > wallet->coins) {
        if (UIManager* ui = screens(); ui != nullptr && ui->NotCashText) {
            ui->NotCashText->setActive(true);
            for (auto* animation : ui->NotCashText->getAll<engine::tween::TweenAnimation>())
                animation->restart();
        }
        if (UIManager* ui = screens(); ui != nullptr && ui->Coins_RequiredButton) {
            engine::Ref<VehicleSelection> self = this;
            // The control grows to 1.0 in 0.1 seconds, and ResetButtonScale brings it back to 0.8
            // when that is done. The store is tested first, as it may be gone by then.
            engine::tween::scale(ui->Coins_RequiredButton->transform(), kCoinButtonPulse, kCoinButtonSeconds)
                .setEase(engine::tween::Ease::Linear)
                .onComplete([self] {
                    if (self) self->ResetButtonScale();
                });
        }
        return;
    }
    // Paying fills the video count as well, so the next load finds it complete and flags the model
    // as unlocked.
    gun->RvToUnlock = kVideosToUnlock;
    saved.setInt(key, gun->RvToUnlock);
    markUnlocked(*gun);
    wallet->DecreaseCoins(price);
}

// Looks up whether a video is ready and, if not, calls itself again after a delay of 1.0 until one
// is. The test of self ends the chain once the store is gone.
void VehicleSelection::GetRV() {
    const bool available = AdManager::IsRewardedAvailable(AdVariantReference(kStoreVideo));
    setWatchVideoUsable(available);
    if (available) return;
    engine::Ref<VehicleSelection> self = this;
    CInvoker::InvokeDelayed(
        [self] {
            if (self) self->GetRV();
        },
        1.0f, "");
}

void VehicleSelection::ResetButtonScale() {
    UIManager* ui = screens();
    if (ui == nullptr || !ui->Coins_RequiredButton) return;
    engine::tween::scale(ui->Coins_RequiredButton->transform(), kCoinButtonRest, kCoinButtonSeconds)
        .setEase(engine::tween::Ease::Linear);
}

void VehicleSelection::CheckHandStatus() {
    // The key's presence decides, not its value: the hand shows until SavePlayerHandsStatus has
    // written it.
    if (!world().preferences().hasKey(hasPlayedKey)) {
        setShown(handForDirection, true);
        return;
    }
    setShown(handForDirection, false);
    engine::log::info("Player has already played. Skipping game object.");
}

void VehicleSelection::SavePlayerHandsStatus() {
    engine::Preferences& saved = world().preferences();
    if (saved.hasKey(hasPlayedKey)) return;
    saved.setInt(hasPlayedKey, 1);
    // Written through at once, so the hint stays away even if the game closes right after.
    saved.save();
    setShown(handForDirection, false);
}

// Takes the id as a position in bikes, so bikeID has to match the gun's place in the list. The
// result points into the vector: do not keep it across a change of its size. A bad id is logged
// and gives nullptr, which callers have to test.
Bikes* VehicleSelection::record(int id) {
    if (id >= 0 && id < static_cast<int>(bikes.size())) return &bikes[static_cast<size_t>(id)];
    engine::log::warning("WARNING: the store has no gun with id " + std::to_string(id) + " (it has " +
                         std::to_string(bikes.size()) + ")");
    return nullptr;
}

void VehicleSelection::selectAndSave(Bikes& gun) {
    engine::Preferences& saved = world().preferences();
    selectedBike = gun.bikeID;
    saved.setInt(kSelectedKey, selectedBike);
    // The status has to be set before RefreshGarage, which skips locked guns and would otherwise
    // not show the new one.
    gun.status = VehicleStatus::Unlocked;
    saved.setString(kStatusKey + std::to_string(gun.bikeID), statusName(gun.status));
    RefreshGarage();
}

void VehicleSelection::showStats(const Bikes& gun) {
    GarageUIManager* garage = GarageUIManager::Instance();
    if (garage == nullptr) return;
    if (garage->HandlingSli) garage->HandlingSli->setValue(gun.handling);
    if (garage->topSpeedSli) garage->topSpeedSli->setValue(gun.topSpeed);
    if (garage->AccSli) garage->AccSli->setValue(gun.accelration);
}

// The state for an owned gun: play is offered, and the popup and each way to pay are put away. A
// message meant to stay has to be raised after this call.
void VehicleSelection::showPlayOnly() {
    GarageUIManager* garage = GarageUIManager::Instance();
    UIManager* ui = screens();
    setBuyShown(false);
    if (garage != nullptr) {
        setShown(garage->playButton, true);
        setShown(garage->Popup, false);
    }
    if (ui != nullptr) {
        setShown(ui->RV_CountButton, false);
        setShown(ui->Coins_RequiredButton, false);
    }
}

void VehicleSelection::showUnlockControls(const Bikes& gun) {
    // The labels are filled before the controls appear, so they do not come up with another gun's
    // numbers.
    showCount(gun);
    setBuyShown(false);
    GarageUIManager* garage = GarageUIManager::Instance();
    UIManager* ui = screens();
    if (garage != nullptr) {
        setShown(garage->playButton, false);
        setShown(garage->Popup, true);
    }
    if (ui != nullptr) {
        setShown(ui->RV_CountButton, true);
        setShown(ui->Coins_RequiredButton, true);
    }
}

void VehicleSelection::showBuyControl(const Bikes& gun) {
    GarageUIManager* garage = GarageUIManager::Instance();
    UIManager* ui = screens();
    // The play control would start the level with another gun than the one shown, and the
    // unlock controls of the gun shown before would name its price, not this one's.
    if (garage != nullptr) {
        setShown(garage->playButton, false);
        setShown(garage->Popup, false);
        if (garage->buyPriceText) garage->buyPriceText->text = "BUY " + std::to_string(gun.price);
    }
    if (ui != nullptr) {
        setShown(ui->RV_CountButton, false);
        setShown(ui->Coins_RequiredButton, false);
    }
    // The buy control comes on last, once its label carries this gun's price and the other
    // controls are gone.
    setBuyShown(true);
}

void VehicleSelection::setBuyShown(bool shown) {
    if (GarageUIManager* garage = GarageUIManager::Instance()) setShown(garage->buyButton, shown);
}

// There is one pair of labels for all guns, holding whichever was written last. Loading in
// onCreate passes every gun through here, so showUnlockControls writes them again for the gun on
// show.
void VehicleSelection::showCount(const Bikes& gun) {
    UIManager* ui = screens();
    if (ui == nullptr) return;
    if (engine::Text* count = childText(ui->RV_CountButton, 0)) count->text = std::to_string(gun.RvToUnlock);
    if (engine::Text* price = childText(ui->Coins_RequiredButton, 1))
        price->text = "$" + std::to_string(gun.CoinsToUnlock);
}

void VehicleSelection::markUnlocked(Bikes& gun) {
    if (GunID* id = idOf(gun.bike)) id->isGunUnlocked = true;
    UnlockVehicleInLevel(gun.bikeID);
    // Swaps the unlock controls for play, so the gun just paid for cannot be paid for again from
    // the panel.
    showPlayOnly();
}

void VehicleSelection::setWatchVideoUsable(bool usable) {
    UIManager* ui = screens();
    if (ui == nullptr || !ui->RV_CountButton) return;
    // The control stays visible without a video; it just stops taking presses.
    if (auto* button = ui->RV_CountButton->get<engine::Button>()) button->interactable = usable;
}

int VehicleSelection::readVideoCount(int i) {
    engine::Preferences& saved = world().preferences();
    // Indexes without a check, so i must already have passed record, as it does in RvToUnlock.
    Bikes& gun = bikes[static_cast<size_t>(i)];
    const std::string key = kVideoCountKey + std::to_string(i);
    // With no save yet, the count set up in the scene is stored and becomes the starting point.
    if (!saved.hasKey(key)) {
        saved.setInt(key, gun.RvToUnlock);
        return gun.RvToUnlock;
    }
    const int count = saved.getInt(key, 0);
    // A saved -3 becomes 0, and a count above kVideosToUnlock becomes kVideosToUnlock. The
    // corrected number is written back, so the warning does not return for the same value.
    const int sound = std::clamp(count, 0, kVideosToUnlock);
    if (sound != count) {
        engine::log::warning("WARNING: the saved video count \"" + key + "\" is " + std::to_string(count) +
                             "; using " + std::to_string(sound));
        saved.setInt(key, sound);
    }
    return sound;
}
