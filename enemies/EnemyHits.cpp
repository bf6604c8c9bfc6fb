/*
 * Passes hits and kills on to the health components. HurtPlayer and HurtBase do nothing once the
 * outcome is decided, while ReportTargetDestroyed passes the kill on without that test. The health
 * manager is searched for at each call, so no pointer to it is kept between calls.
 */
#include "enemies/EnemyHits.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "flow/GameManager.h"
#include "health/BaseHealthManager.h"
#include "health/HealthManager.h"

namespace {

HealthManager* SceneHealthManager(const char* what) {
    HealthManager* health = engine::findFirst<HealthManager>();
    if (health == nullptr) {
        engine::log::error(std::string("The scene has no HealthManager, so ") + what +
                           " is not scored; add one to the gameplay scene");
    }
    return health;
}

}  // namespace

bool LevelOutcomeDecided() {
    const GameManager* manager = GameManager::instance;
    // Without a game manager the level counts as undecided, so hits still land.
    return manager != nullptr && (manager->isLevelCompleted || manager->isLevelFailed);
}

void HurtPlayer() {
    if (LevelOutcomeDecided()) return;
    if (HealthManager* health = SceneHealthManager("an enemy hit on the player"))
        health->UpdatePlayerHealth();
}

void HurtBase(engine::SceneObject& base) {
    if (LevelOutcomeDecided()) return;
    // A base without its own bar takes the hit on the player's bar only.
    if (auto* bar = base.getInParents<BaseHealthManager>()) bar->UpdateTheHealth();
}

void ReportTargetDestroyed() {
    if (HealthManager* health = SceneHealthManager("a destroyed enemy target"))
        health->UpdateOpponentHealth();
}
