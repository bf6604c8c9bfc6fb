/*
 * Ties four component types to the names that scene data refers to them by, so renaming a string
 * here breaks scenes using it.
 */
#include "health/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "health/BaseHealthManager.h"
#include "health/EnemyHealth.h"
#include "health/HealthManager.h"
#include "health/SinkingGun.h"

void registerHealthComponents(engine::ComponentRegistry& registry) {
    registry.add<HealthManager>("HealthManager");
    registry.add<BaseHealthManager>("BaseHealthManager");
    registry.add<EnemyHealth>("EnemyHealth");
    registry.add<SinkingGun>("SinkingGun");
}
