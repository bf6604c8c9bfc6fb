/*
 * Counts hits down and allows destruction only once the count drops below zero: starting from 2,
 * the third hit sets CanBeDestroyed, not the second.
 */
#include "health/EnemyHealth.h"

#include "engine/core/Reflect.h"

void EnemyHealth::reflect(engine::Reflector& r) {
    r.field("playerRemainingHealth", playerRemainingHealth);
    r.field("CanBeDestroyed", CanBeDestroyed);
    r.field("IsDestroyed", IsDestroyed);
}

void EnemyHealth::methods(engine::Methods<EnemyHealth> m) {
    m.add("DamagePlayerHealth", &EnemyHealth::DamagePlayerHealth);
}

void EnemyHealth::DamagePlayerHealth() {
    playerRemainingHealth -= 1;
    if (playerRemainingHealth < 0) CanBeDestroyed = true;
}
