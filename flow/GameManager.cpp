/*
 * Publishes the scene's shared references through a static instance, has the selected gun loaded
 * at start and tidies the current level's object lists each frame. The gun's number comes from the
 * SelectedVehicles preference, 0 when nothing is stored, and goes to PrefabLoader. The lists
 * belong to LevelManager's currentLevel, so pruning shortens that working copy and not the level
 * record it came from.
 */
#include "flow/GameManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "flow/GameConstants.h"
#include "flow/LevelManager.h"
#include "flow/PrefabLoader.h"

namespace {

// Drops the entries that no longer exist, keeping the order of the rest; no new list is made,
// as this runs every frame.
void pruneDestroyed(std::vector<engine::Ref<engine::SceneObject>>& list) {
    // An entry that was never set tests the same as a destroyed one, so blank slots are dropped
    // too.
    std::erase_if(list, [](const auto& entry) { return !entry; });
}

}  // namespace

void GameManager::reflect(engine::Reflector& r) {
    r.field("playerGunBullet", playerGunBullet);
    r.field("zoomSystem", zoomSystem);
    r.field("levelManager", levelManager);
    r.field("playerGunBulletInstantiatePos", playerGunBulletInstantiatePos);
    r.field("SniperIcon", SniperIcon);
    r.field("MachineGunIcon", MachineGunIcon);
    r.field("AimIcon", AimIcon);
    r.field("playerMissileRocket", playerMissileRocket);
    r.field("playerMissileRocketHands", playerMissileRocketHands);
    r.field("gunStoreContainer", gunStoreContainer);
    r.field("aimSprite", aimSprite);
    r.field("BlastSound", BlastSound);
    r.field("vehicleSelection", vehicleSelection);
}

void GameManager::methods(engine::Methods<GameManager> m) {
    m.add("RestartButton", &GameManager::RestartButton);
}

void GameManager::onCreate() { instance = this; }

void GameManager::onStart() {
    // PrefabLoader must have published its instance before this start step, or no gun is loaded.
    if (PrefabLoader::instance == nullptr) {
        engine::log::error(
            "GameManager found no PrefabLoader to load the selected gun; "
            "place a PrefabLoader in the gameplay scene");
        return;
    }
    PrefabLoader::instance->loadResourcesGun(
        world().preferences().getInt(GameConstants::SelectedVehicles, 0));
}

void GameManager::onUpdate() {
    LevelManager* keeper = LevelManager::Instance;
    if (keeper == nullptr) return;
    // Bound by reference because the pruning has to shorten the keeper's own lists, not a copy.
    LevelInfo& level = keeper->currentLevel;
    pruneDestroyed(level.EnemyAeroplanesList);
    pruneDestroyed(level.PlayerBaseList);
}

void GameManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::RestartButton() { engine::scenes::load(0); }
