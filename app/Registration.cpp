#include "app/Registration.h"

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "flow/Registration.h"

namespace app {

void registerAllComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    engine::registerEngineComponents(registry);
    registerFlowComponents(registry);
}

}  // namespace app
