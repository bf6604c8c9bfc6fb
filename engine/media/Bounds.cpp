#include "engine/media/Bounds.h"

#include <cmath>
#include <glm/common.hpp>

namespace engine {

Bounds Bounds::fromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, glm::abs(max - min) * 0.5f};
}

bool Bounds::contains(const glm::vec3& point) const {
    const glm::vec3 offset = glm::abs(point - center);
    return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

Bounds Bounds::transformed(const glm::mat4& matrix) const {
    // Each world axis gets the absolute reach of the three rotated and scaled half sizes.
    Bounds out;
    out.center = glm::vec3(matrix * glm::vec4(center, 1.0f));
    for (int row = 0; row < 3; ++row) {
        float reach = 0.0f;
        for (int column = 0; column < 3; ++column) reach += std::abs(matrix[column][row]) * extents[column];
        out.extents[row] = reach;
    }
    return out;
}

}  // namespace engine
