/*
 * Binds each component type of the kit to its scene-data name. A changed string here no longer
 * matches scenes written with the old one, whatever the class is called.
 */
#include "engine/effects/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/effects/Damageable.h"
#include "engine/effects/ExplodingProjectile.h"
#include "engine/effects/ParticleGroup.h"

namespace engine::effects {

void registerComponents(ComponentRegistry& registry) {
    registry.add<Damageable>("Damageable");
    registry.add<ExplodingProjectile>("ExplodingProjectile");
    registry.add<ParticleGroupEmitter>("ParticleGroupEmitter");
    registry.add<ParticleGroupPlayer>("ParticleGroupPlayer");
}

}  // namespace engine::effects
