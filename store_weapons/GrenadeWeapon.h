#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "store_weapons/Weapon.h"

// A grenade in the hand: a press makes the hands hold it ("Hold"), and the throw animation's
// event SpawnGrenade throws a copy of grenadePrefab along the camera's aim, through the
// player's own colliders. The grenade in the hand (handProp) is hidden until
// enableHandPropDelay seconds after each throw.
class GrenadeWeapon : public Weapon {
public:
    engine::TemplateRef grenadePrefab;
    engine::Ref<engine::Transform> grenadeSpawnPoint;
    engine::Ref<engine::SceneObject> playerRoot;
    engine::Ref<engine::SceneObject> handProp;
    float enableHandPropDelay = 1.0f;  // seconds
    std::vector<engine::Ref<engine::Collider>> playerColliders;
    float elapsedTime = 0.0f;
    bool isHandPropDisabled = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<GrenadeWeapon> m);

    void OnEnableHook() override;
    void OnUpdate() override;
    void Shot() override;
    void EndFire() override;

    void SpawnGrenade();
};
