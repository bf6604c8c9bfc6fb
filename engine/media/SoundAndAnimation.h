#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::media {

// Registers AudioSource and Animator by the names scene data uses.
void registerSoundAndAnimation(ComponentRegistry& registry);

}  // namespace engine::media
