/*
 * Keeps the player's and the opponent's health, shows them on their bars and decides the level
 * from them. onStart derives the size of one step from the current level; each later hit or
 * destroyed target takes one step off and checks for an empty bar. Both paths share
 * hasDecissionMade, so the first decision stands, and a defeat may be held back by the revive
 * offer. A decision marks GameManager, switches aiming off and raises the Fail or Complete state,
 * which UIManager answers with its panels.
 */
#include "health/HealthManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/ShootingFromAeroplane.h"
#include "enemies/TorpedoRocket.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "feedback/BaseHitFeedback.h"
#include "feedback/HapticTouch.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SwipeRotate.h"
#include "health/BaseHealthManager.h"
#include "health/OutcomeStandIns.h"
#include "health/PlayerDamage.h"
#include "health/SinkingGun.h"

namespace {

// An opponent bar showing less than this counts as empty: float steps of 1/n may leave a residue.
constexpr float kEmptyBarResidue = 0.005f;
constexpr float kWinEffectDelaySeconds = 1.6f;  // game time after the victory decision

void switchOffAiming() {
    auto* aimer = engine::findFirst<SwipeRotate>();
    if (!aimer) {
        engine::log::warning("WARNING: no SwipeRotate in the scene to switch off at the level's end");
        return;
    }
    // Disables the component alone; the rig it sits on, which carries the camera, stays active.
    aimer->setEnabled(false);
}

}  // namespace

void HealthManager::reflect(engine::Reflector& r) {
    r.field("playerHealth", playerHealth);
    r.field("opponentHealth", opponentHealth);
    r.field("playerHeathDecrease", playerHeathDecrease);
    r.field("opponentHeathDecrease", opponentHeathDecrease);
    r.field("playerCurrentHealth", playerCurrentHealth);
    r.field("opponentCurrentHealth", opponentCurrentHealth);
    r.field("hasDecissionMade", hasDecissionMade);
    r.field("RevivePanel", RevivePanel);
    r.field("ReviveButton", ReviveButton);
    r.field("CounterText", CounterText);
    r.field("reviveChoicePrompt", reviveChoicePrompt);
    r.field("countdownTimer", countdownTimer);
}

// decideVictory reaches PerformLevelWinEffectWithDelay by its string through invoke, so the name
// registered here and the one used there must stay equal.
void HealthManager::methods(engine::Methods<HealthManager> m) {
    m.add("UpdatePlayerHealth", &HealthManager::UpdatePlayerHealth);
    m.add("UpdateOpponentHealth", &HealthManager::UpdateOpponentHealth);
    m.add("PerformLevelFailEffectWithDelay", &HealthManager::PerformLevelFailEffectWithDelay);
    m.add("PerformLevelWinEffectWithDelay", &HealthManager::PerformLevelWinEffectWithDelay);
    m.add("ShowRevivePanel", &HealthManager::ShowRevivePanel);
    m.add("Timer", &HealthManager::Timer);
    m.add("GiveHealth", &HealthManager::GiveHealth);
    m.add("GetRV", &HealthManager::GetRV);
    m.add("FailLevel", &HealthManager::FailLevel);
}

void HealthManager::onStart() {
    // The bars keep the fill the scene gives them until the first change.
    playerCurrentHealth = 1.0f;
    opponentCurrentHealth = 1.0f;
    if (!LevelManager::Instance) {
        engine::log::error(
            "HealthManager found no LevelManager; the health steps stay as the scene sets them");
        return;
    }
    const LevelInfo& level = LevelManager::Instance->currentLevel;
    if (level.totalTargets < 1) {
        engine::log::warning("WARNING: the level has totalTargets " + std::to_string(level.totalTargets) +
                             "; give it at least 1. One destroyed target empties the opponent's bar");
        // A count of 0 would divide by zero, and a negative one would give a negative step that
        // fills the bar instead of emptying it.
        opponentHeathDecrease = 1.0f;
    } else {
        // Four targets give a step of 0.25, so the fourth one destroyed empties the bar.
        opponentHeathDecrease = 1.0f / static_cast<float>(level.totalTargets);
    }
    // A starting value with a neutral multiplier; UIManager::setPlayerDamageStep sets it again for
    // the loaded gun when play starts.
    playerHeathDecrease = PlayerDamageStep(level.PlayerHealthValue, 1.0f);
}

void HealthManager::UpdatePlayerHealth() {
    playerCurrentHealth -= playerHeathDecrease;
    showOnBar(playerHealth, "playerHealth", playerCurrentHealth);
    ReportBaseHit();
    ReportBarDrop(playerHealth.get());
    // Nothing to decide while health is left, once the outcome is fixed, or while the revive
    // countdown is running. A hit in the last two cases still lowers the value and the bar.
    if (playerCurrentHealth > 0.0f || hasDecissionMade || isRevivePanelContinue) return;
    if (canOfferRevive()) {
        if (RevivePanel) RevivePanel->setActive(true);
        ShowRevivePanel();
        // Returns with the outcome still open: hasDecissionMade stays false while the player is
        // being asked.
        return;
    }
    decideDefeat();
}

void HealthManager::UpdateOpponentHealth() {
    HapticTouch::FailVibration();
    opponentCurrentHealth = std::max(opponentCurrentHealth - opponentHeathDecrease, 0.0f);
    showOnBar(opponentHealth, "opponentHealth", opponentCurrentHealth);
    // The decision reads the bar; without one, the value as a bar would show it.
    float shown =
        opponentHealth ? opponentHealth->fillAmount() : std::clamp(opponentCurrentHealth, 0.0f, 1.0f);
    // Three steps of 1/3 may leave a tiny remainder instead of 0, which would keep the level from
    // being won. With 100 targets the last one standing still shows 0.01, above the limit, so it
    // is not taken for empty.
    if (shown < kEmptyBarResidue) {
        shown = 0.0f;
        if (opponentHealth) opponentHealth->setFillAmount(0.0f);
    }
    // Checked after the bar is updated, so targets destroyed after the decision still lower it but
    // decide nothing.
    if (hasDecissionMade || shown > 0.0f) return;
    decideVictory();
}

void HealthManager::PerformLevelFailEffectWithDelay() {
    if (!LevelManager::Instance) {
        engine::log::error("HealthManager found no LevelManager; no player base blows up");
        return;
    }
    // A copy: destroying bases must not disturb the walk.
    const std::vector<engine::Ref<engine::SceneObject>> bases =
        LevelManager::Instance->currentLevel.PlayerBaseList;
    for (const auto& base : bases) {
        if (!base) continue;
        // The health component may sit on the listed base itself or on one of its children; the
        // base's own is preferred.
        BaseHealthManager* health = base->get<BaseHealthManager>();
        if (!health) health = base->getInChildren<BaseHealthManager>();
        // A base without a health component or an explosion is left standing.
        if (!health || !health->explosionParticle) continue;
        LowerGunStandingOn(*base, /*missionLost=*/true);
        BlowUp(*health->explosionParticle, *base);
    }
}

void HealthManager::PerformLevelWinEffectWithDelay() {
    if (!LevelManager::Instance) {
        engine::log::error("HealthManager found no LevelManager; the remaining enemies are left alone");
        return;
    }
    // A copy: each destruction takes its enemy out of the level's list.
    const std::vector<engine::Ref<engine::SceneObject>> enemies =
        LevelManager::Instance->currentLevel.EnemyAeroplanesList;
    for (const auto& enemy : enemies) {
        if (!enemy) continue;
        if (auto* path = enemy->get<engine::tween::TweenPath>()) {
            // The running tweens are stopped before the path component goes, so that nothing keeps
            // moving the enemy while it is being destroyed.
            engine::tween::killAll(&enemy->transform());
            engine::destroy(*path);
        }
        // The plane is tried first, and an enemy gets one of the two destructions at most. One
        // with neither component only loses its path.
        if (auto* plane = enemy->get<ShootingFromAeroplane>()) {
            plane->DestoyThePlane();
        } else if (auto* torpedo = enemy->get<TorpedoRocket>()) {
            torpedo->DestryTheRocket();
        }
    }
}

void HealthManager::decideDefeat() {
    // Set before any of the effects, so that a health change they cause cannot start a second
    // decision.
    hasDecissionMade = true;
    if (GameManager::instance) {
        GameManager::instance->isLevelFailed = true;
    } else {
        engine::log::error("HealthManager found no GameManager to mark the level as lost");
    }
    PerformLevelFailEffectWithDelay();
    switchOffAiming();
    // Raised last, when isLevelFailed is set and the bases are already blown up, so listeners see
    // the finished defeat.
    GameController::changeGameState.invoke(GameState::Fail);
}

void HealthManager::decideVictory() {
    hasDecissionMade = true;
    if (GameManager::instance) {
        GameManager::instance->isLevelCompleted = true;
    } else {
        engine::log::error("HealthManager found no GameManager to mark the level as won");
    }
    // Scheduled, not called: the Complete state below is raised first and the enemies go 1.6 s
    // later, whereas a defeat blows up the bases at once.
    invoke("PerformLevelWinEffectWithDelay", kWinEffectDelaySeconds);
    switchOffAiming();
    GameController::changeGameState.invoke(GameState::Complete);
    if (LevelManager::Instance && LevelManager::Instance->soldier) {
        // Ends fire that may still be running at the moment of victory; without a loaded soldier
        // there is nothing to stop.
        StopMachineGunFire(*LevelManager::Instance->soldier);
    }
}

// The field name serves only the warning. Without a bar the health value still counts, so the
// level can be decided all the same.
void HealthManager::showOnBar(engine::Ref<engine::Image>& bar, const char* field, float value) {
    if (!bar) {
        engine::log::warning("WARNING: HealthManager on " + object().path() + " has no " + field +
                             " bar image");
        return;
    }
    bar->setFillAmount(value);
}
