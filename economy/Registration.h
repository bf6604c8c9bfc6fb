#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the wallet's and the gun store's component types by name.
void registerEconomyComponents(engine::ComponentRegistry& registry);
