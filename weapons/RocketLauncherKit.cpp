/*
 * Lists the level's live enemies and launches missiles at them. The list is a copy, so its indexes
 * can differ from those of EnemyAeroplanesList once an enemy is gone. A launch creates the object
 * first and arms it through RocketMovement::SetTarget afterwards.
 */
#include "weapons/RocketLauncherKit.h"

#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "flow/LevelManager.h"
#include "weapons/RocketMovement.h"

namespace missile_kit {

namespace {
constexpr const char* kMissileTemplate = "Missile1";
}

std::vector<engine::Ref<engine::SceneObject>> liveEnemies() {
    std::vector<engine::Ref<engine::SceneObject>> live;
    if (LevelManager::Instance == nullptr) return live;
    for (const auto& enemy : LevelManager::Instance->currentLevel.EnemyAeroplanesList) {
        if (enemy) live.push_back(enemy);
    }
    return live;
}

bool launch(const glm::vec3& from, engine::SceneObject& enemy, float speed) {
    const engine::Template* source = engine::resources::loadTemplate(kMissileTemplate);
    if (source == nullptr) {
        engine::log::error(std::string("Prefab not found in Resources folder: ") + kMissileTemplate);
        return false;
    }
    engine::SceneObject* missile = engine::instantiate(*source, from, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (missile == nullptr) return false;
    auto* flight = missile->get<RocketMovement>();
    if (flight == nullptr) {
        engine::log::error(std::string(kMissileTemplate) + " has no RocketMovement; the missile is removed");
        // Without a RocketMovement the missile cannot be armed, so it must not stay in the scene.
        engine::destroyNow(*missile);
        return false;
    }
    // Sets the speed that RocketMovement::onStart doubles, so it has to come before that runs.
    flight->SetTarget(enemy.transform().position(), &enemy, speed);
    return true;
}

}  // namespace missile_kit
