#include "app/Registration.h"

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"

namespace app {

void registerAllComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    engine::registerEngineComponents(registry);
}

}  // namespace app
