/*
 * Chooses the level record to play, keeps the saved level counter and runs the unlock bar after a
 * win. At creation the saved counter or TestLevel goes through selectLevel, which fills
 * currentLevel, the copy the rest of the scene works on. A completed level only raises the saved
 * counter, so currentLevel still names the won record when the unlock sequence looks up its gun.
 * The unlock progress lives in MilesStoneAchieved and is read from preferences once, at creation.
 */
#include "flow/LevelManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/NumberChars.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "flow/CampaignRound.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/GunID.h"
#include "flow/PrefabLoader.h"
#include "flow/UIManager.h"
#include "settings/PlayerSettings.h"

namespace {

// References left empty in the scene are skipped, so a level or screen may omit any object passed
// here.
void switchOn(const engine::Ref<engine::SceneObject>& object) {
    if (object) object->setActive(true);
}

// The shortest decimal that reads back as the same float ("33.333332", "0").
std::string generalDecimal(float value) {
    char text[32];
    // The end of the text comes from the returned pointer; the buffer is not null-terminated here.
    const auto written = engine::toChars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace

void LevelManager::reflect(engine::Reflector& r) {
    r.field("CurrentGun", CurrentGun);
    r.field("soldier", soldier);
    r.field("mainCamera", mainCamera);
    r.field("cameraNeutralPos", cameraNeutralPos);
    r.field("cameraZoomPos", cameraZoomPos);
    r.field("totalMilestone", totalMilestone);
    r.field("levels", levels);
    r.field("levelsId", levelsId);
    r.field("TestLevel", TestLevel);
    r.field("isMobileControll", isMobileControll);
    r.field("MobileControllSpeed", MobileControllSpeed);
}

void LevelManager::methods(engine::Methods<LevelManager> m) {
    m.add("ActiveLevel", &LevelManager::ActiveLevel);
    m.add("ActiveGivenLevel", &LevelManager::ActiveGivenLevel);
    m.add("OnLevelComplete", &LevelManager::OnLevelComplete);
    m.add("CallUnlockSystem", &LevelManager::CallUnlockSystem);
    m.add("UpdateTheUnlockSystem", &LevelManager::UpdateTheUnlockSystem);
}

void LevelManager::onCreate() {
    // Published before the level is chosen; a gun's SetupGunData needs both Instance and
    // currentLevel.
    Instance = this;
    MilesStoneAchieved = world().preferences().getFloat(kUnlockProgressKey, 0.0f);
    if (PrefabLoader::instance != nullptr) {
        PrefabLoader::instance->LoadTheGunsEffectStore();
    } else {
        // Only logged: the level is still selected without the effects store.
        engine::log::error(
            "LevelManager found no PrefabLoader to create the gun-effects store; "
            "place a PrefabLoader in the gameplay scene");
    }
    if (TestLevel == -1) {
        ActiveLevel();
    } else {
        ActiveGivenLevel();
    }
    GameController::onLevelComplete.add(this, &LevelManager::OnLevelComplete);
}

void LevelManager::onStart() { engine::time::setTargetFrameRate(60); }

void LevelManager::onDestroy() {
    // The check keeps a newer level keeper's Instance intact if this one is destroyed after it was
    // published.
    if (Instance == this) Instance = nullptr;
}

// A player with no saved counter starts at level 0.
void LevelManager::ActiveLevel() { selectLevel(world().preferences().getInt(levelsId, 0)); }

void LevelManager::ActiveGivenLevel() {
    // With no records currentLevel stays empty, so there is nothing to switch on.
    if (!selectLevel(TestLevel)) return;
    if (currentLevel.levelData) currentLevel.levelData->object().setActive(true);
    for (const auto& environment : currentLevel.levelEnviormentToActive) {
        if (environment) environment->setActive(true);
    }
}

void LevelManager::OnLevelComplete() {
    engine::Preferences& preferences = world().preferences();
    // The counter is stored unwrapped, because selectLevel derives the campaign round from it. The
    // addition stops at the largest int instead of overflowing to a negative level.
    preferences.setInt(levelsId, engine::saturatingAdd(preferences.getInt(levelsId, 0), 1));
}

bool LevelManager::selectLevel(int number) {
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        engine::log::error("LevelManager has no level records; add at least one to its levels");
        return false;
    }
    // A negative number would give a negative remainder and so an invalid index below. It can come
    // from the saved counter or from a TestLevel such as -5.
    if (number < 0) {
        engine::log::warning("WARNING: level " + std::to_string(number) +
                             " is below zero; playing the first level record instead");
        number = 0;
    }
    // The round must be taken before the number is wrapped, since the wrapped number no longer
    // tells how many passes were made. With 10 records, level 23 plays record 23 % 10 = 3, while
    // the round is still worked out from 23.
    const int round = CampaignRound(number, count);
    if (number > count - 1) number %= count;
    // PrepareRound works on the copy, so the record in levels keeps its scene values and can be
    // prepared afresh for another round.
    currentLevel = levels[static_cast<size_t>(number)];
    PrepareRound(currentLevel, round, FactorsOf(currentSettings().difficulty));
    return true;
}

void LevelManager::CallUnlockSystem() { startSequence(UpdateTheUnlockSystem()); }

engine::Sequence LevelManager::UpdateTheUnlockSystem() {
    UIManager* screens = UIManager::instance;
    if (screens == nullptr) {
        engine::log::error("The unlock progress found no UIManager to show its panel on");
        co_return;
    }
    // Written as a negated comparison so that NaN is caught along with zero and negative totals;
    // the value divides the progress below.
    if (!(totalMilestone > 0.0f)) {
        engine::log::error("LevelManager.totalMilestone is " + generalDecimal(totalMilestone) +
                           "; it must be above 0 (won levels that fill the bar). Using 1");
        totalMilestone = 1.0f;
    }
    co_await engine::wait(0.3f);

    switchOn(currentLevel.gunReferanceInStore);
    switchOn(screens->unlockPanel);
    switchOn(screens->AllLockedGunsContainer);
    // The bar first shows the progress before this win. With a total of 3 and 1 win so far it
    // starts at 0.33, then fills toward 2 / 3 = 0.67.
    endValTofill = MilesStoneAchieved / totalMilestone;
    if (screens->fillImageSlider) screens->fillImageSlider->setFillAmount(endValTofill);
    // The label follows what the bar really holds, or the computed ratio when the scene has no
    // bar.
    showProgress(screens->fillImageSlider ? screens->fillImageSlider->fillAmount() : endValTofill);
    co_await engine::wait(0.4f);

    MilesStoneAchieved += 1.0f;
    endValTofill = MilesStoneAchieved / totalMilestone;
    if (screens->fillImageSlider) {
        // The fill runs on after this sequence may have returned, so the callback holds references
        // of its own and tests both before each use.
        engine::Ref<LevelManager> self = this;
        engine::Ref<engine::Image> bar = screens->fillImageSlider;
        engine::tween::fill(*screens->fillImageSlider, endValTofill, 1.0f).onUpdate([self, bar] {
            if (self && bar) self->showProgress(bar->fillAmount());
        });
    }
    // The bar is not full yet: the new count is saved and the player can only continue. With a
    // total of 3, the wins that make 1 and 2 end here and the third goes on.
    if (MilesStoneAchieved < totalMilestone) {
        switchOn(screens->ContinueButton);
        world().preferences().setFloat(kUnlockProgressKey, MilesStoneAchieved);
        co_return;
    }
    // Wins beyond the total are dropped, not carried over to the next gun.
    MilesStoneAchieved = 0.0f;
    co_await engine::wait(1.0f);

    // The fill ends as the wait does: finish it first so that its last count does not
    // overwrite the news.
    if (screens->fillImageSlider) engine::tween::killAll(screens->fillImageSlider.get(), true);
    // Replaces the percentage, which the finished fill no longer updates.
    if (screens->fillImageSliderValue) screens->fillImageSliderValue->text = "GUN UNLOCKED";
    switchOn(screens->RewardedButton);
    switchOn(screens->SkipButton);
    if (GameManager::instance != nullptr) switchOn(GameManager::instance->gunStoreContainer);
    unlockTheLevelsGun();
    // Stores the zero only after the unlock; until here preferences still hold the count from
    // before this win.
    world().preferences().setFloat(kUnlockProgressKey, MilesStoneAchieved);
}

void LevelManager::showProgress(float fill) {
    UIManager* screens = UIManager::instance;
    if (screens == nullptr || !screens->fillImageSliderValue) return;
    // Whole percents, halves to the even neighbour, and never past the ends of the bar: a saved
    // progress beyond the total (after the total was lowered) reads as a full bar.
    const float percent = std::clamp(fill, 0.0f, 1.0f) * 100.0f;
    // 5 wins of 8 give a fill of 0.625, so 62.5 percent, shown as 62%. A fill of 1.2 is cut to 1
    // and shows 100%.
    screens->fillImageSliderValue->text =
        "PROGRESS: " + std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%";
}

void LevelManager::unlockTheLevelsGun() {
    const GunID* gun =
        currentLevel.gunReferanceInStore ? currentLevel.gunReferanceInStore->get<GunID>() : nullptr;
    // Null both when the level names no store gun and when the named object carries no GunID.
    if (gun == nullptr) {
        engine::log::warning(
            "WARNING: the level's gunReferanceInStore names no store gun with a GunID; "
            "no gun is unlocked");
        return;
    }
    engine::log::debug(std::to_string(gun->gunId) + "gunID");
    VehicleSelection* store =
        GameManager::instance != nullptr ? GameManager::instance->vehicleSelection.get() : nullptr;
    if (store == nullptr) {
        engine::log::error(
            "The unlock progress found no gun store (GameManager.vehicleSelection) to unlock gun " +
            std::to_string(gun->gunId) + " in");
        return;
    }
    // Switched on unseen, so that a store that has never been opened sets itself up first.
    engine::SceneObject& storeObject = store->object();
    // Remembered because the store is shrunk to nothing while it is on.
    const glm::vec3 scale = storeObject.transform().localScale();
    storeObject.setActive(true);
    storeObject.transform().setLocalScale(glm::vec3(0.0f));
    store->UnlockVehicleInLevel(gun->gunId);
    // Switched off before the scale returns, so the store is never on at full size during the
    // unlock.
    storeObject.setActive(false);
    storeObject.transform().setLocalScale(scale);
}
