#pragma once

namespace engine {

class ComponentRegistry;

// Registers every component type of the engine layer by the name scene data uses.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace engine
