#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the weapons' component types (fire control, detector, projectiles, magazine) by name.
void registerWeaponsComponents(engine::ComponentRegistry& registry);
