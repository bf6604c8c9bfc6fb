#pragma once

#include <glm/vec3.hpp>

namespace engine::physics {

// A half-line in world space, as cameras and weapons cast it; the direction need not be unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    // The point `distance` units along the ray, measured along the normalised direction.
    glm::vec3 getPoint(float distance) const;
};

}  // namespace engine::physics
