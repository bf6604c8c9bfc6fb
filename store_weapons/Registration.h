#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the store's test-fire weapons by name.
void registerStoreWeaponsComponents(engine::ComponentRegistry& registry);
