#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine::tween::detail {

// The rotations of an Euler tween's angles, start + change * eased, as quatFromEuler gives
// them to the bit. Most such tweens turn about one axis (a spinning propeller), so the turns of
// the axes that hold still are worked out once and only the moving axis costs a sine and cosine
// per step.
class EulerTurns {
public:
    glm::quat at(const glm::vec3& start, const glm::vec3& change, float eased);

private:
    // Which axis moves alone, or none of them (Any: work out every axis each step). X, Y and Z
    // are 1 + the axis index.
    enum class Moving : uint8_t { Any, X, Y, Z };

    void prepare(const glm::vec3& start, const glm::vec3& change);

    // The start and change the kept turns were worked out for.
    glm::vec3 start_{0.0f};
    glm::vec3 change_{0.0f};
    bool prepared_ = false;
    Moving moving_ = Moving::Any;
    // The turns of the still axes, and y * x when only z moves.
    glm::quat x_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat y_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat z_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat yx_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::tween::detail
