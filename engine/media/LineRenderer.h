#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A camera-facing strip through a list of points (a tracer, an aiming line). Width and colour
// run from their start values at the first point to their end values at the last.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;    // world units
    Color startColor;
    Color endColor;
    // Points are world positions; otherwise they are local to the object and move with it.
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    // Names the fields scene data sets.
    void reflect(Reflector& r) override;

    // How many points the line has.
    size_t positionCount() const { return positions.size(); }
    // Sets one point; an index past the end is refused with a warning.
    void setPosition(size_t index, const glm::vec3& position);
    // Replaces every point at once.
    void setPositions(std::vector<glm::vec3> points) { positions = std::move(points); }

    // The points to draw, in world space, with the first repeated at the end when it loops.
    std::vector<glm::vec3> worldPoints() const;
    // Width and colour at a fraction 0..1 of the way along the line.
    float widthAt(float fraction) const;
    Color colorAt(float fraction) const;
};

}  // namespace engine
