#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace engine::physics {

constexpr uint32_t kAllLayers = 0xffffffffu;
// Objects on this layer are invisible to ray casts that keep the default mask: play-area walls,
// spawn volumes and other helpers that nothing should see through the crosshair.
constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

// The nearest collider along the ray in the current world, within maxDistance (infinite: no
// limit) and on a layer of layerMask; triggers count only with hitTriggers. Transforms moved
// since the last physics step are taken where they are now.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);

// Keeps two colliders from touching each other (no contacts, no trigger entries), e.g. a rocket
// and the launcher it leaves, or with ignore false lets them touch again. It lasts while both
// stay switched on; ray casts still meet both.
void ignoreCollision(Collider& a, Collider& b, bool ignore = true);

}  // namespace engine::physics
