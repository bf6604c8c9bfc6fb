#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box, given by its centre and its half size on each axis.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    // The box between two corners.
    static Bounds fromMinMax(const glm::vec3& min, const glm::vec3& max);

    // Corners and full size of the box.
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    // True when the point lies inside or on the box.
    bool contains(const glm::vec3& point) const;
    // The axis-aligned box that holds this box after the transformation (e.g. local to world).
    Bounds transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
