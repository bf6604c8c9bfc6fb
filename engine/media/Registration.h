#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::media {

// Registers the media component types (cameras, lights, meshes, lines, particles, sound and
// animation) by the names scene data uses.
void registerComponents(ComponentRegistry& registry);

}  // namespace engine::media
