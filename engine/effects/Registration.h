#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::effects {

// Registers the weapon-effects kit (particle groups, damageable surfaces, exploding
// projectiles) by the names scene data uses.
void registerComponents(ComponentRegistry& registry);

}  // namespace engine::effects
