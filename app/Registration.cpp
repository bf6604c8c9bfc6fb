#include "app/Registration.h"

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Environment.h"
#include "flow/Registration.h"

namespace app {

void registerAllComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    engine::registerEngineComponents(registry);
    // The renderer is part of the game's executable only, so its component registers here.
    registry.add<engine::render::Environment>("Environment");
    registerFlowComponents(registry);
}

}  // namespace app
