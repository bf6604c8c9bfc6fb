/*
 * Switches the gameplay scene's panels as the game state changes, and sets a level going from the
 * home screen. onCreate subscribes four listeners to GameController's events; each of them ends in
 * ActivePanel, the two level-end ones through a sequence that waits first. TapToPlay works the
 * other way round: it prepares the current level held by LevelManager, raises the Gameplay state,
 * and then lets chooseAimIcon and setPlayerDamageStep fit the screen and the player's damage to
 * the loaded gun. It has to get past its LevelManager check before those two run, because they use
 * that manager without checking it again.
 */
#include "flow/UIManager.h"

#include <string>
#include <vector>

#include "economy/CoinsManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/OffScreenIndicator.h"
#include "feedback/MissionStats.h"
#include "feedback/ThreatMarks.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/GunReferances.h"
#include "flow/LevelManager.h"
#include "flow/PrefabLoader.h"
#include "flow/SwipeRotate.h"
#include "health/HealthManager.h"
#include "health/PlayerDamage.h"
#include "services/AnalyticsManager.h"
#include "weapons/WeaponBase.h"

namespace {

// HealthManager destroys the remaining enemies 1.6 s after the victory decision, so with 3 s here
// the panel comes up about 1.4 s after that and does not cover the explosions.
constexpr float kCompletePanelDelaySeconds = 3.0f;  // game time after Complete
constexpr float kFailPanelDelaySeconds = 1.5f;      // game time after Fail
constexpr float kHideScopeSeconds = 0.001f;
// The level counter the mission number shows; read here under its own name, not levelsId.
constexpr const char* kLevelNumberKey = "LevelNumber";

// Only ever switches on; an empty slot in the list is passed over, so one unset reference does not
// stop the rest.
void switchOn(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    for (const auto& object : objects) {
        if (object) object->setActive(true);
    }
}

// An unset panel is skipped without a log line.
void setShown(engine::Ref<engine::SceneObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}

}  // namespace

// The strings repeat the member names letter for letter, odd spellings included. Data that refers
// to a field by its string depends on that spelling, so renaming a member is not a reason to
// change its string.
void UIManager::reflect(engine::Reflector& r) {
    r.field("homePanel", homePanel);
    r.field("gamplayPanel", gamplayPanel);
    r.field("competePanel", competePanel);
    r.field("levelFailPanel", levelFailPanel);
    r.field("UiLoading", UiLoading);
    r.field("MissionNumber", MissionNumber);
    r.field("totalTargetsRemaining", totalTargetsRemaining);
    r.field("unlockPanel", unlockPanel);
    r.field("AllLockedGunsContainer", AllLockedGunsContainer);
    r.field("fillImageSlider", fillImageSlider);
    r.field("fillImageSliderValue", fillImageSliderValue);
    r.field("RV_CountButton", RV_CountButton);
    r.field("Coins_RequiredButton", Coins_RequiredButton);
    r.field("UICoinsText", UICoinsText);
    r.field("NotCashText", NotCashText);
    r.field("RewardedButton", RewardedButton);
    r.field("SkipButton", SkipButton);
    r.field("ContinueButton", ContinueButton);
    r.field("NoBonusButton", NoBonusButton);
    r.field("Cash3XButton", Cash3XButton);
    r.field("missionStatsText", missionStatsText);
}

void UIManager::methods(engine::Methods<UIManager> m) {
    m.add("Home", &UIManager::Home);
    m.add("Gameplay", &UIManager::Gameplay);
    m.add("OnLevelComplete", &UIManager::OnLevelComplete);
    m.add("LevelFail", &UIManager::LevelFail);
    m.add("TapToPlay", &UIManager::TapToPlay);
    m.add("DelayInComplete", &UIManager::DelayInComplete);
    m.add("DelayInFail", &UIManager::DelayInFail);
}

// Each subscription here has its matching removal in onDestroy, with the same object and method.
// Keep the two lists in step: a listener left behind would be called on a destroyed manager.
void UIManager::onCreate() {
    instance = this;
    GameController::onLevelComplete.add(this, &UIManager::OnLevelComplete);
    GameController::onGameplay.add(this, &UIManager::Gameplay);
    GameController::onLevelFail.add(this, &UIManager::LevelFail);
    GameController::onHome.add(this, &UIManager::Home);
}

void UIManager::onStart() {
    if (CoinsManager::instance == nullptr) {
        engine::log::warning("WARNING: no CoinsManager in the gameplay scene; the coin amount is not shown");
        return;
    }
    // The wallet is handed its own current amount, so this call does not set out to change the
    // balance.
    CoinsManager::instance->LoadCoinsAmount(CoinsManager::instance->coins);
}

void UIManager::onDestroy() {
    GameController::onLevelComplete.remove(this, &UIManager::OnLevelComplete);
    GameController::onGameplay.remove(this, &UIManager::Gameplay);
    GameController::onLevelFail.remove(this, &UIManager::LevelFail);
    GameController::onHome.remove(this, &UIManager::Home);
    // Withdraws the pointer only if it is still this manager's. If another UIManager has published
    // itself before this one is destroyed, its pointer must survive.
    if (instance == this) instance = nullptr;
}

// All four panels are set on every call, so switching to one also closes whichever was open
// before. The listeners and sequences here pass exactly one true.
void UIManager::ActivePanel(bool gameplay, bool home, bool complete, bool fail) {
    setShown(gamplayPanel, gameplay);
    setShown(homePanel, home);
    setShown(competePanel, complete);
    setShown(levelFailPanel, fail);
}

void UIManager::Home() {
    ActivePanel(false, true, false, false);
    engine::log::info("Home screen shown");
}

void UIManager::Gameplay() {
    // The stored counter starts from zero: a missing or 0 value gives "Mission 1", a stored 4
    // gives "Mission 5". The saturating addition keeps a counter at the largest int from
    // overflowing.
    const int levelNumber = engine::saturatingAdd(world().preferences().getInt(kLevelNumberKey, 0), 1);
    if (MissionNumber) MissionNumber->text = "Mission " + std::to_string(levelNumber);
    ActivePanel(true, false, false, false);
    // The mission's clock starts with the Gameplay state, not with the tap. OnLevelComplete and
    // LevelFail pass the end time before their panel delay begins.
    MissionStats::Begin(engine::time::now());
    if (LevelManager::Instance != nullptr) switchOn(LevelManager::Instance->currentLevel.levelDataToActive);
    AnalyticsManager::LogLevelStartEvent();
    engine::log::info("Mission " + std::to_string(levelNumber) + " started");
}

void UIManager::OnLevelComplete() {
    MissionStats::End(engine::time::now());
    hideScopeControls();
    AnalyticsManager::LogLevelCompleteEvent();
    // The listener returns at once and the sequence does the waiting; until it resumes, the
    // gameplay panel stays up.
    startSequence(DelayInComplete());
}

void UIManager::LevelFail() {
    MissionStats::End(engine::time::now());
    hideScopeControls();
    AnalyticsManager::LogLevelFailEvent();
    startSequence(DelayInFail());
}

engine::Sequence UIManager::DelayInComplete() {
    co_await engine::wait(kCompletePanelDelaySeconds);
    ActivePanel(false, false, true, false);
    engine::log::info("Level complete screen shown");
}

engine::Sequence UIManager::DelayInFail() {
    co_await engine::wait(kFailPanelDelaySeconds);
    // The summary is written just before the panel is switched on, so the panel does not appear
    // with the text of an earlier state.
    if (missionStatsText) missionStatsText->text = MissionStats::Summary(engine::time::now());
    ActivePanel(false, false, false, true);
    engine::log::info("Level failed screen shown");
}

void UIManager::TapToPlay() {
    LevelManager* keeper = LevelManager::Instance;
    // The only gap that stops the start: it is checked before anything has been changed. The other
    // missing objects below are logged and the start goes on without them.
    if (keeper == nullptr) {
        engine::log::error(
            "UIManager found no LevelManager to start the level from; place one in the gameplay scene");
        return;
    }
    const LevelInfo& level = keeper->currentLevel;
    if (level.levelData) {
        level.levelData->object().setActive(true);
    } else {
        engine::log::warning(
            "WARNING: the current level has no levelData; set its root object in LevelManager.levels");
    }
    // The surroundings come on after the level's root. The remaining objects of the level wait for
    // extraDataToEnable and, in Gameplay, levelDataToActive.
    switchOn(level.levelEnviormentToActive);

    if (PrefabLoader::instance != nullptr) {
        PrefabLoader::instance->LoadResourcesData();
    } else {
        engine::log::error("UIManager found no PrefabLoader to create the level's templates");
    }

    if (GameManager::instance != nullptr && keeper->soldier) {
        // Stores the address of the soldier's transform, not a copy of its position, so a reader
        // sees the soldier's later movement. The pointer is good only as long as that soldier
        // exists.
        GameManager::instance->playerGunBulletInstantiatePos = &keeper->soldier->transform();
    } else {
        engine::log::error("No gun operator is loaded; the player's bullets have no start position");
    }

    if (auto* indicator = engine::findFirst<engine::OffScreenIndicator>(true)) {
        indicator->camera = keeper->mainCamera;
    } else {
        engine::log::warning(
            "WARNING: no OffScreenIndicator in the gameplay scene; nothing points at targets out of view");
    }
    MarkEnemyTargets(level.EnemyAeroplanesList);

    // Without mobile control the aimer keeps the rotationSpeed it already has.
    if (keeper->isMobileControll) {
        // The aimer sits on the camera's rig, so the search goes up from the camera. With no
        // camera it gives null and ends in the same warning as a rig without an aimer.
        SwipeRotate* aimer =
            keeper->mainCamera ? keeper->mainCamera->object().getInParents<SwipeRotate>() : nullptr;
        if (aimer != nullptr) {
            aimer->rotationSpeed = keeper->MobileControllSpeed;
        } else {
            engine::log::warning(
                "WARNING: no SwipeRotate on the gun camera or its parents; the drag speed is not set");
        }
    }

    switchOn(level.extraDataToEnable);
    // Raised once the level's objects, bullets' start position and drag speed are set, so that
    // listeners of the new state find the level prepared.
    GameController::changeGameState.invoke(GameState::Gameplay);
    chooseAimIcon();
    setPlayerDamageStep();
}

void UIManager::hideScopeControls() {
    if (GameManager::instance == nullptr || !GameManager::instance->zoomSystem) {
        engine::log::warning("WARNING: no GameManager.zoomSystem to hide at the level's end");
        return;
    }
    // Switches the whole object off, unlike chooseAimIcon, which only shrinks it.
    GameManager::instance->zoomSystem->setActive(false);
}

void UIManager::chooseAimIcon() {
    GameManager* manager = GameManager::instance;
    if (manager == nullptr) {
        engine::log::error("UIManager found no GameManager to show the aim icon on");
        return;
    }
    engine::SceneObject* soldier = LevelManager::Instance->soldier.get();
    // A soldier carrying a WeaponBase counts as a machine gunner. No soldier, or one without that
    // component, gives null and so the sniper icon.
    const WeaponBase* weapon = soldier != nullptr ? soldier->get<WeaponBase>() : nullptr;
    engine::Ref<engine::SceneObject>& icon =
        weapon != nullptr ? manager->MachineGunIcon : manager->SniperIcon;
    if (icon) {
        icon->setActive(true);
        // AimIcon follows whichever icon was chosen, so later code can reach the visible one
        // without knowing the gun kind. If the icon is missing, AimIcon keeps its earlier value.
        manager->AimIcon = icon->get<engine::Image>();
    } else {
        engine::log::warning(std::string("WARNING: GameManager has no ") +
                             (weapon != nullptr ? "MachineGunIcon" : "SniperIcon") + " to show");
    }
    // A crosshair-fire machine gun fires by itself, so its fire control is hidden.
    if (weapon != nullptr && !weapon->AutoShootMachineGun && manager->zoomSystem) {
        // Shrunk to zero size over 0.001 s, less than a frame at 60 frames per second. The object
        // itself stays active until hideScopeControls switches it off at the level's end.
        engine::tween::scale(manager->zoomSystem->transform(), 0.0f, kHideScopeSeconds);
    }
}

// Replaces the step that HealthManager::onStart computed with a multiplier of 1, so it has to run
// after that onStart; in the opposite order the gun's multiplier would be lost.
void UIManager::setPlayerDamageStep() {
    const LevelManager& keeper = *LevelManager::Instance;
    // Null both when no gun is loaded and when the loaded one has no GunReferances; either way the
    // step from onStart stays in force.
    const GunReferances* gun = keeper.CurrentGun ? keeper.CurrentGun->get<GunReferances>() : nullptr;
    if (gun == nullptr) {
        engine::log::error(
            "No loaded gun with GunReferances; the player's damage step stays as the level sets it");
        return;
    }
    auto* health = engine::findFirst<HealthManager>();
    if (health == nullptr) {
        engine::log::error("No HealthManager in the gameplay scene; the player's damage step is not set");
        return;
    }
    const LevelInfo& level = keeper.currentLevel;
    // The multiplier comes from where the gun's id lies against the level's minGunLevel and
    // maxGunLevel.
    const float multiplier = PlayerDamageMultiplier(gun->gunId, level.minGunLevel, level.maxGunLevel);
    health->playerHeathDecrease = PlayerDamageStep(level.PlayerHealthValue, multiplier);
    // An exact float comparison: it tells the two cases apart only while PlayerDamageMultiplier
    // returns the constant itself, not a computed value.
    engine::log::debug(multiplier == kGunBelowBandMultiplier ? "MG" : "MG2");
}
