#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle from its bottom-left corner, in canvas units or window pixels.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // True when the point is inside or on the edge.
    bool contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
