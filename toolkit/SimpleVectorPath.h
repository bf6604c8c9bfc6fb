#pragma once

#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// A polyline path through marker objects, answering position and direction at a distance along
// it. The length is measured once, on first use, and kept even when the markers move.
class SimpleVectorPath : public engine::Component {
public:
    void reflect(engine::Reflector& r) override;

    // The path's length over its points' world positions, measured on first use.
    float totalLength();
    // The point at `distance` (limited to the path) and the unit direction of its segment.
    // A path of fewer than two points answers its only point (or the origin) and no direction.
    std::pair<glm::vec3, glm::vec3> GetPositionAndDirection(float distance);
    glm::vec3 GetPosition(float distance) { return GetPositionAndDirection(distance).first; }

    // Rebuilds `points` from the children whose lower-case name contains "point", in child
    // order (reversed with `reverse`), as editing the settings does when autoUpdate is on.
    void OnValidate();

    std::vector<engine::Ref<engine::SceneObject>> points;
    bool autoUpdate = false;
    bool reverse = false;
    float _pathLength = -1.0f;
};
