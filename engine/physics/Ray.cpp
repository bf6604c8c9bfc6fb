/*
 * Finds points along a ray: direction (0, 0, 2) at distance 3 moves the origin by (0, 0, 3), and a
 * zero direction returns the origin.
 */
#include "engine/physics/Ray.h"

#include <glm/geometric.hpp>

namespace engine::physics {

glm::vec3 Ray::getPoint(float distance) const {
    const float length = glm::length(direction);
    if (length <= 0.0f) return origin;
    return origin + direction * (distance / length);
}

}  // namespace engine::physics
