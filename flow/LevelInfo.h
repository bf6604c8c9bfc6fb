#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Reflector;
}

// One level of the gameplay scene: its objects and its tuning. Copied by value; the scene
// objects it names are shared, the lists are the copy's own.
struct LevelInfo {
    // Root of the level's objects; parent of the created base template and of the gun.
    engine::Ref<engine::Transform> levelData;
    // Enemy targets the level sends.
    int32_t totalTargets = 0;
    // Where the gun stands; carries the aim limits (a swipeValuesContainer).
    engine::Ref<engine::Transform> gunSetupPos;
    // Where a gun marked isGun stands instead, when the level has one.
    engine::Ref<engine::Transform> gunSetupPosSniper;
    // The player's bases and boats that enemies attack.
    std::vector<engine::Ref<engine::SceneObject>> PlayerBaseList;
    // The live enemy targets.
    std::vector<engine::Ref<engine::SceneObject>> EnemyAeroplanesList;
    // Switched on when the state becomes Gameplay.
    std::vector<engine::Ref<engine::SceneObject>> levelDataToActive;
    // Switched on when play is started, or at once for a test level.
    std::vector<engine::Ref<engine::SceneObject>> levelEnviormentToActive;
    // Toughness of the player: one enemy hit removes PlayerHealthValue x 0.0008 x the gun multiplier.
    float PlayerHealthValue = 0.0f;
    // Switched on after the level's templates are created.
    std::vector<engine::Ref<engine::SceneObject>> extraDataToEnable;
    // Camera field of view in the scope, degrees.
    float ZoomFovValue = 0.0f;
    // The store gun whose unlock this level's progress advances (carries GunID).
    engine::Ref<engine::SceneObject> gunReferanceInStore;
    // Parent of the created enemy template.
    engine::Ref<engine::SceneObject> planesParent;
    // Resource name of the enemy template.
    std::string planesPrefabName;
    // Resource name of the player-base template.
    std::string PlayerBasePrefabsName;
    // Gun id band of the player-damage multiplier.
    int32_t minGunLevel = 0;
    int32_t maxGunLevel = 0;

    // Describes the fields that scene data sets.
    void reflect(engine::Reflector& r);
};
