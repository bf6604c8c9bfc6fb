/*
 * Answers the enemies' questions about the current level and keeps its target list up to date.
 * Callers get the level record from CurrentLevelFor and pass it to the other functions, which read
 * or change its lists directly. List entries can outlive the objects they refer to, so the lookups
 * and counts here skip the empty ones. CountTargetDown ties the steps of a loss together.
 */
#include "enemies/LevelTargets.h"

#include <algorithm>
#include <string>

#include "enemies/AutoMachineGuns.h"
#include "enemies/EnemyHits.h"
#include "enemies/RemainingTargetsText.h"
#include "enemies/ShootingFromAeroplane.h"
#include "enemies/TorpedoRocket.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"

LevelInfo* CurrentLevelFor(std::string_view caller) {
    if (LevelManager::Instance == nullptr) {
        engine::log::error(
            std::string(caller) +
            ": the scene has no LevelManager, so there is no level to play; add one to the scene");
        return nullptr;
    }
    // Points into the LevelManager's own record, so changes made through it are seen by every
    // other user, and the caller must not delete it.
    return &LevelManager::Instance->currentLevel;
}

std::vector<engine::SceneObject*> LiveObjects(const std::vector<engine::Ref<engine::SceneObject>>& list) {
    std::vector<engine::SceneObject*> live;
    live.reserve(list.size());
    for (const auto& entry : list) {
        if (entry) live.push_back(entry.get());
    }
    return live;
}

engine::SceneObject* RandomPlayerBase(LevelInfo& level) {
    const std::vector<engine::SceneObject*> bases = LiveObjects(level.PlayerBaseList);
    if (bases.empty()) return nullptr;
    // The upper bound is exclusive: with three bases the index is 0, 1 or 2. An empty list has to
    // return earlier, as it has no valid index.
    return bases[static_cast<size_t>(engine::random::range(0, static_cast<int>(bases.size())))];
}

engine::Transform* PlayerGunTarget() {
    const LevelManager* levels = LevelManager::Instance;
    if (levels == nullptr) return nullptr;
    if (levels->soldier) return &levels->soldier->transform();
    if (levels->CurrentGun) return &levels->CurrentGun->transform();
    return nullptr;
}

// An enemy with neither component counts as still flying.
bool IsGoingDown(const engine::SceneObject& enemy) {
    if (const auto* plane = enemy.get<ShootingFromAeroplane>()) return plane->isBeingDestroyed();
    if (const auto* torpedo = enemy.get<TorpedoRocket>()) return torpedo->isBeingDestroyed();
    return false;
}

int TargetsStillFlying(const LevelInfo& level) {
    int flying = 0;
    for (const auto& enemy : level.EnemyAeroplanesList) {
        if (enemy && !enemy->isDestroyPending() && !IsGoingDown(*enemy)) ++flying;
    }
    return flying;
}

// Matches by identity and removes every entry for the target; if it isn't listed, nothing changes.
void RemoveEnemyTarget(LevelInfo& level, const engine::SceneObject& target) {
    auto& enemies = level.EnemyAeroplanesList;
    enemies.erase(
        std::remove_if(enemies.begin(), enemies.end(),
                       [&target](const engine::Ref<engine::SceneObject>& e) { return e.get() == &target; }),
        enemies.end());
}

void StopTurretsWhenOneEnemyLeft(LevelInfo& level) {
    // Counts living enemies, not entries: a list of three with two already gone counts as one.
    // With none left the turrets are not touched.
    if (LiveObjects(level.EnemyAeroplanesList).size() != 1) return;
    for (engine::SceneObject* base : LiveObjects(level.PlayerBaseList)) {
        // A base without turrets simply has none to stop.
        if (auto* turret = base->getInChildren<AutoMachineGuns>()) turret->setEnabled(false);
    }
}

// Removal comes first because the target still exists here and would be counted: when one of two
// enemies dies, the count must already be 1 for the turrets to stop.
void CountTargetDown(LevelInfo& level, const engine::SceneObject& target) {
    RemoveEnemyTarget(level, target);
    StopTurretsWhenOneEnemyLeft(level);
    ReportTargetDestroyed();
    ShowRemainingTargets(level);
}

void RequestLevelComplete() {
    // The opponent's bar may have decided the level a moment ago; a second Complete would
    // advance the saved level counter twice, and a lost level stays lost.
    if (LevelOutcomeDecided()) return;
    GameController::changeGameState.invoke(GameState::Complete);
}
