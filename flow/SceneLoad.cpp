/*
 * Runs the buttons that end a level, from the press through coin flight, advert and payment to the
 * scene load. A guarded press starts either a load or a timed sequence. Both reward paths then ask
 * whether the level's gun is owned: if so, they pay, clear the unlock progress and reload; if not,
 * they pay and hand over to LevelManager's unlock system. Rewarded videos answer later through a
 * callback, which continues the path if the video was watched, or releases the guard and polls for
 * another.
 */
#include "flow/SceneLoad.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "economy/CoinsManager.h"
#include "economy/VehicleSelection.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "feedback/FXManager.h"
#include "flow/GameManager.h"
#include "flow/GunID.h"
#include "flow/LevelManager.h"
#include "flow/UIManager.h"
#include "services/AdManager.h"
#include "toolkit/CInvoker.h"

namespace {

constexpr const char* kRewardVideo = "Gun Unlocked";
constexpr const char* kLevelEndAdvert = "Level Complete";
// What the videos give, as the advert says it to the player.
constexpr const char* kTripleReward = "Triple your coins";
constexpr const char* kNewGunReward = "Play on with your new gun";

void setShown(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Where a control stands, for the coin flight to start from.
glm::vec3 positionOf(const engine::Ref<engine::SceneObject>& control) {
    return control ? control->transform().position() : glm::vec3(0.0f);
}

// The flight is only for show: without an FXManager it is skipped with a warning, and the payment
// still follows.
void flyCoinsFrom(const engine::Ref<engine::SceneObject>& control) {
    if (FXManager::instance == nullptr) {
        engine::log::warning("WARNING: no FXManager for the reward's coin flight");
        return;
    }
    FXManager::instance->TransferCoinsFromUIToUI(positionOf(control));
}

}  // namespace

void SceneLoad::reflect(engine::Reflector& r) {
    r.field("sceneName", sceneName);
    r.field("isRvButton", isRvButton);
}

void SceneLoad::methods(engine::Methods<SceneLoad> m) {
    m.add("ShowGunPanel", &SceneLoad::ShowGunPanel);
    m.add("LoadNextLevel3xBonus", &SceneLoad::LoadNextLevel3xBonus);
    m.add("ReloadScene", &SceneLoad::ReloadScene);
    m.add("ReloadSceneSimply", &SceneLoad::ReloadSceneSimply);
    m.add("ReloadSceneWithRV", &SceneLoad::ReloadSceneWithRV);
    m.add("LoadScene", &SceneLoad::LoadScene);
    m.add("GetRV", &SceneLoad::GetRV);
}

// Components are created before they start, so the button stays off until onStart has asked for a
// video.
void SceneLoad::onCreate() {
    if (isRvButton) setUsable(false);
}

void SceneLoad::onStart() {
    if (isRvButton) setUsable(AdManager::IsRewardedAvailable(AdVariantReference(kRewardVideo)));
}

void SceneLoad::ShowGunPanel() {
    if (guard()) startSequence(Play1XAnim());
}

void SceneLoad::LoadNextLevel3xBonus() {
    if (guard()) startSequence(Play3XAnimEffect());
}

void SceneLoad::ReloadScene() {
    if (!guard()) return;
    AdManager::ShowInterstitial(AdVariantReference(kLevelEndAdvert));
    startLoading();
}

void SceneLoad::ReloadSceneSimply() {
    if (guard()) startLoading();
}

void SceneLoad::ReloadSceneWithRV() {
    if (!guard()) return;
    // The video can outlast this control, so the callback holds a reference it can test instead of
    // a bare this.
    engine::Ref<SceneLoad> self = this;
    auto ended = [self](bool watched) {
        if (!self) return;
        if (!watched) {
            // The guard is released before polling starts, so the button takes a press as soon as
            // GetRV makes it usable again.
            self->isButtonPressed = false;
            self->GetRV();
            return;
        }
        if (UIManager* screens = UIManager::instance) {
            setShown(screens->SkipButton, false);
            setShown(screens->UiLoading, true);
        }
        self->startLoading();
        // Whatever time scale was in force during the panel, play goes on at normal speed.
        engine::time::setScale(1.0f);
    };
    AdManager::ShowRewarded(AdVariantReference(kRewardVideo), ended, "", {}, kNewGunReward);
}

void SceneLoad::LoadScene() {
    if (!sceneName.empty()) engine::scenes::loadAsync(sceneName);
}

// Polls once a second until a video is available, then stops. Each retry tests its reference
// first, so the chain also ends when the control is gone.
void SceneLoad::GetRV() {
    const bool available = AdManager::IsRewardedAvailable(AdVariantReference(kRewardVideo));
    setUsable(available);
    if (available) return;
    engine::Ref<SceneLoad> self = this;
    CInvoker::InvokeDelayed(
        [self] {
            if (self) self->GetRV();
        },
        1.0f, "");
}

engine::Sequence SceneLoad::Play1XAnim() {
    UIManager* screens = UIManager::instance;
    if (screens != nullptr) {
        // The press guard belongs to one control only, so hiding the tripled control is what keeps
        // the player from collecting both rewards.
        setShown(screens->Cash3XButton, false);
        flyCoinsFrom(screens->NoBonusButton);
    }
    co_await engine::wait(1.8f);
    // Payment happens once on either branch: inside resetProgressAndReload, or at the start of
    // showTheGunPanels.
    if (levelsGunIsOwned()) {
        resetProgressAndReload(1);
        co_return;
    }
    startSequence(showTheGunPanels(1));
}

// Nothing is paid here. The payment waits for tripledVideoEnded, so a video closed early leaves
// the balance as it was.
engine::Sequence SceneLoad::Play3XAnimEffect() {
    if (UIManager* screens = UIManager::instance) flyCoinsFrom(screens->Cash3XButton);
    co_await engine::wait(2.0f);
    engine::Ref<SceneLoad> self = this;
    auto ended = [self](bool watched) {
        if (self) self->tripledVideoEnded(watched);
    };
    AdManager::ShowRewarded(AdVariantReference(kRewardVideo), ended, "", {}, kTripleReward);
}

engine::Sequence SceneLoad::LoadSceneWithoutPanel() {
    co_await engine::wait(1.0f);
    // Replaces any sceneName set on the control: this path restarts the active scene, whereas
    // startLoading keeps a name that is already set.
    sceneName = engine::World::current().scenes().activeScene().name;
    LoadScene();
}

engine::Sequence SceneLoad::showTheGunPanels(int multiplier) {
    pay(multiplier);
    if (LevelManager::Instance != nullptr) LevelManager::Instance->CallUnlockSystem();
    co_await engine::wait(0.1f);
    AdManager::ShowInterstitial(AdVariantReference(kLevelEndAdvert));
}

// Reached only after a watched video, and unlike the plain path it shows no interstitial.
engine::Sequence SceneLoad::showTheGunPanels3X(int multiplier) {
    pay(multiplier);
    if (LevelManager::Instance != nullptr) LevelManager::Instance->CallUnlockSystem();
    co_await engine::wait(0.1f);
}

bool SceneLoad::guard() {
    if (isButtonPressed) return false;
    isButtonPressed = true;
    return true;
}

void SceneLoad::tripledVideoEnded(bool watched) {
    if (!watched) {
        // Nothing is paid; the plain control stays, and this one comes back with a video.
        isButtonPressed = false;
        GetRV();
        return;
    }
    // Both reward controls have done their work; the spent tripled one would otherwise stand
    // over the unlock panel's controls that come next. It shrinks to nothing rather than
    // switching off, since what follows runs on it.
    if (UIManager* screens = UIManager::instance) {
        setShown(screens->NoBonusButton, false);
        if (screens->Cash3XButton) screens->Cash3XButton->transform().setLocalScale(glm::vec3(0.0f));
    }
    if (levelsGunIsOwned()) {
        resetProgressAndReload(3);
        return;
    }
    startSequence(showTheGunPanels3X(3));
}

// Answers from the store's own data, matching the level's gun to a store entry by gunId. Where the
// answer can't be found it returns true, which leads the callers to pay and reload instead of
// opening an unlock for a gun that can't be identified.
bool SceneLoad::levelsGunIsOwned() {
    LevelManager* levels = LevelManager::Instance;
    const GunID* levelGun = levels != nullptr && levels->currentLevel.gunReferanceInStore
                                ? levels->currentLevel.gunReferanceInStore->get<GunID>()
                                : nullptr;
    VehicleSelection* store =
        GameManager::instance != nullptr ? GameManager::instance->vehicleSelection.get() : nullptr;
    if (levelGun == nullptr || store == nullptr) {
        engine::log::warning(
            "WARNING: the level names no store gun with a GunID, or there is no gun store; "
            "its gun counts as owned");
        return true;
    }
    // Switched on unseen, so that a store that has never been opened reads its saved state first.
    engine::SceneObject& storeObject = store->object();
    // The scale is read before it is set to zero, so that it can be put back at the end.
    const glm::vec3 scale = storeObject.transform().localScale();
    storeObject.setActive(true);
    storeObject.transform().setLocalScale(glm::vec3(0.0f));
    bool owned = false;
    const int id = levelGun->gunId;
    // gunId is used as an index into bikes: with 5 entries, 0 to 4 are valid, while -1 or 5 takes
    // the warning branch.
    if (id >= 0 && id < static_cast<int>(store->bikes.size())) {
        const Bikes& gun = store->bikes[static_cast<size_t>(id)];
        const GunID* modelId = gun.bike ? gun.bike->get<GunID>() : nullptr;
        // The model's flag is only set once the store has shown itself; a saved "Unlocked"
        // (a gun bought with coins, say) is owned all the same.
        owned = (modelId != nullptr && modelId->isGunUnlocked) || gun.status == VehicleStatus::Unlocked;
    } else {
        engine::log::warning("WARNING: the level's store gun " + std::to_string(id) + " is not in the store");
        owned = true;
    }
    // Switched off before the scale returns, so the store never stands active at full size here.
    // It ends inactive even if it was active on entry.
    storeObject.setActive(false);
    storeObject.transform().setLocalScale(scale);
    return owned;
}

// The amount handed over is the reward times the multiplier: 100 coins tripled give 300. The coin
// level is not part of this sum, while RewardLabel::CoinsPaidFor does include it, so a change to
// either must keep the label and the payment in step.
void SceneLoad::pay(int multiplier) {
    if (CoinsManager::instance == nullptr) {
        engine::log::error("No CoinsManager in the gameplay scene; the level's reward is not paid");
        return;
    }
    // A reward set far too high in the scene pays the most a balance holds, not a wrapped sum.
    const int64_t reward = static_cast<int64_t>(CoinsManager::instance->addCoinsCount) * multiplier;
    CoinsManager::instance->IncreaseCoins(static_cast<int>(
        std::clamp<int64_t>(reward, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void SceneLoad::resetProgressAndReload(int multiplier) {
    pay(multiplier);
    // The progress lives both in the level manager and in the preferences. Both are cleared, or
    // the reloaded scene could pick up the old value.
    if (LevelManager::Instance != nullptr) LevelManager::Instance->MilesStoneAchieved = 0.0f;
    world().preferences().setFloat(LevelManager::kUnlockProgressKey, 0.0f);
    startSequence(LoadSceneWithoutPanel());
}

void SceneLoad::startLoading() {
    // Filled in first because LoadScene does nothing with an empty name.
    if (sceneName.empty()) sceneName = world().scenes().activeScene().name;
    LoadScene();
}

void SceneLoad::setUsable(bool usable) {
    if (auto* button = get<engine::Button>()) button->interactable = usable;
}
