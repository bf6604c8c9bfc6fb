#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the health and outcome component types by the names scene data uses.
void registerHealthComponents(engine::ComponentRegistry& registry);
