#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::tween {

// Registers the tween component types by the names scene data uses.
void registerComponents(ComponentRegistry& registry);

}  // namespace engine::tween
