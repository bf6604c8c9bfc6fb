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

// A wave of enemies that joins a level record's own from one round of the campaign on (a round
// is one pass through every record). Its template holds an aircraft group like the level's own.
struct ExtraWave {
    // Resource name of the wave's enemy template.
    std::string prefab;
    // Members of the wave that take part (each one more target of the level).
    int32_t targets = 0;
    // The first round it flies in: 0 the first time the record is played.
    int32_t fromRound = 0;

    void reflect(engine::Reflector& r);
};

// A wave created for the level being played, and how many of its members take part.
struct WaveInPlay {
    engine::Ref<engine::SceneObject> root;
    int32_t targets = 0;
};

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

    // Campaign rounds: waves that join the level's own, and per round (0 = the first time the
    // record is played) how much faster and tougher its enemies are. Past the end of a list the
    // last step keeps adding, so every round is harder than the one before.
    std::vector<ExtraWave> extraWaves;
    std::vector<float> roundSpeedFactors{1.0f, 1.15f};
    std::vector<float> roundToughnessFactors{1.0f, 1.3f};
    std::vector<float> roundDamageFactors{1.0f, 1.15f};

    // Worked out for the round being played when the record is chosen (not scene data): the
    // round, the factors for it and the player's difficulty together, the extra waves that fly
    // (their targets are already counted in totalTargets), and the waves created at play.
    int32_t round = 0;
    float enemySpeedFactor = 1.0f;
    float enemyToughnessFactor = 1.0f;
    std::vector<ExtraWave> wavesThisRound;
    std::vector<WaveInPlay> wavesInPlay;
    // The gun in play's upgrades: enemies need this many times fewer machine-gun hits, and
    // the scope is ready this many times sooner (set when the gun is loaded).
    float gunDamageFactor = 1.0f;
    float scopeSpeedFactor = 1.0f;

    // Describes the fields that scene data sets.
    void reflect(engine::Reflector& r);
};
