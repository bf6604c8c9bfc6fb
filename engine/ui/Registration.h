#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Registers the interface component types by the names scene data uses.
void registerComponents(ComponentRegistry& registry);

}  // namespace engine::ui
