/*
 * Fills a registry with the engine's component types, adding Transform directly and leaving the
 * others to one function per subsystem, so a new type in an existing subsystem needs no change
 * here.
 */
#include "engine/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/effects/Registration.h"
#include "engine/media/Registration.h"
#include "engine/physics/Registration.h"
#include "engine/tween/Registration.h"
#include "engine/ui/Registration.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Transform>("Transform");
    physics::registerComponents(registry);
    tween::registerComponents(registry);
    ui::registerComponents(registry);
    media::registerComponents(registry);
    effects::registerComponents(registry);
}

}  // namespace engine
