#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::physics {

// Registers the physics component types by the names scene data uses.
void registerComponents(ComponentRegistry& registry);

}  // namespace engine::physics
