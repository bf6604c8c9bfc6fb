#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// A turret of a player's base that fires by itself at the level's enemies: after a random
// pause it picks an enemy (the nearest, or any), turns its barrel there and sends a bullet
// flying for show; its bullets hurt nobody. The cycle ends for good when no enemy is listed,
// and pauses while the turret is switched off.
class AutoMachineGuns : public engine::Component {
public:
    // The turret's bullet; it carries a PlaneTransformer.
    engine::TemplateRef bulletPrefab;
    // The barrel: turned toward the target, and where the bullet starts.
    engine::Ref<engine::Transform> firePoint;
    // Range of the pause between shots, seconds.
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    // Aim at the nearest enemy instead of a random one.
    bool shootClosest = false;
    // The last aimed position.
    glm::vec3 targetPosition{0.0f};
    // The enemy aimed at.
    engine::Ref<engine::SceneObject> closestEnemy;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<AutoMachineGuns> m);
    // Starts the firing cycle.
    void onStart() override;
    // Takes the cycle up again when switched back on.
    void onEnable() override;
    // Stops firing while switched off.
    void onDisable() override;

    // Creates one bullet at the barrel and sends it toward targetPosition.
    void Shoot();

private:
    engine::Sequence fireCycle();
    void startCycle();

    bool started_ = false;
    bool finished_ = false;
};
