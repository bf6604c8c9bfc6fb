#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Counts the burst hits an enemy object takes before it may be destroyed.
class EnemyHealth final : public engine::Component {
public:
    // Hits left; the object becomes destroyable once the count goes below zero.
    int32_t playerRemainingHealth = 0;
    bool CanBeDestroyed = false;
    // Set by the burst fire once it has started the object's destruction; aiming skips it.
    bool IsDestroyed = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<EnemyHealth> m);

    // Counts one hit.
    void DamagePlayerHealth();
};
