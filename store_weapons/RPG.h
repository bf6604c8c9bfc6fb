#pragma once

#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "store_weapons/Weapon.h"

// A rocket launcher: each shot launches a copy of projectilePrefab from projectileSpawnPoint
// that flies through the player's own colliders and is removed after 30 seconds at the latest.
// The rocket shown on the launcher (missile) is hidden for one second after each shot.
class RPG : public Weapon {
public:
    engine::Ref<engine::Transform> projectileSpawnPoint;
    engine::TemplateRef projectilePrefab;
    engine::Ref<engine::SceneObject> playerRoot;
    std::vector<engine::Ref<engine::Collider>> playerColliders;
    engine::Ref<engine::SceneObject> missile;
    bool containsMissile = false;

    void reflect(engine::Reflector& r) override;

    void OnEnableHook() override;
    void Shot() override;

private:
    engine::Sequence showMissileAgain();
};
