#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine::tween::detail {

// The rotations of an Euler tween's angles, start + change * eased, as quatFromEuler gives
// them to the bit. Most such tweens turn about one axis (a spinning propeller), so the turns of
// the axes that hold still are worked out once and only the moving axes cost a sine and cosine
// per step.
class EulerTurns {
public:
    glm::quat at(const glm::vec3& start, const glm::vec3& change, float eased);

private:
    void prepare(const glm::vec3& start, const glm::vec3& change);

    // The start and change (bit patterns) the kept turns were worked out for.
    uint32_t startBits_[3] = {};
    uint32_t changeBits_[3] = {};
    bool prepared_ = false;
    bool moving_[3] = {true, true, true};
    glm::quat x_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat y_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat z_{1.0f, 0.0f, 0.0f, 0.0f};
    // y_ * x_, the first product of the three.
    glm::quat yx_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::tween::detail
