#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A simpler missile launcher on the player's side: every nextFireDelay seconds it launches a
// "Missile1" at the enemy it picked last time (the first at the list's first entry), then picks
// the next one at random. A chain stops when its pick no longer addresses a live enemy.
class RocketLerpToTarget : public engine::Component {
public:
    // Each missile's speed.
    float bulletSpeed = 5.0f;
    // The pause before each launch, seconds.
    float nextFireDelay = 3.0f;
    // Index in the enemy list of the next enemy fired at, and its position when picked.
    int32_t randomEnemy = 0;
    glm::vec3 RandomTargetPosition{0.0f};

    void reflect(engine::Reflector& r) override;

    // Starts the launch chain.
    void onStart() override;

    // Launches at the enemy at randomEnemy; false when that entry does not exist.
    bool InstantiateBullet();

    // One launch cycle: wait, launch, hand over to the next cycle and pick its enemy.
    engine::Sequence LaunchCycle();
};
