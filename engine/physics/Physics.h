#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine::physics {

constexpr uint32_t kAllLayers = 0xffffffffu;

// The nearest collider along the ray in the current world, within maxDistance (infinite: no
// limit) and on a layer of layerMask; triggers count only with hitTriggers. Transforms moved
// since the last physics step are taken where they are now.
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  uint32_t layerMask = kAllLayers, bool hitTriggers = true);

}  // namespace engine::physics
