#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the enemies' and hazards' component types by the names scene data uses.
void registerEnemiesComponents(engine::ComponentRegistry& registry);
