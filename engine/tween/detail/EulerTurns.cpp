#include "engine/tween/detail/EulerTurns.h"

#include <bit>
#include <cmath>

namespace engine::tween::detail {

namespace {

const glm::vec3 kAxes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

// The turn about one axis, as quatFromEuler makes it.
glm::quat axisTurn(float degrees, int axis) { return glm::angleAxis(glm::radians(degrees), kAxes[axis]); }

}  // namespace

void EulerTurns::prepare(const glm::vec3& start, const glm::vec3& change) {
    prepared_ = true;
    glm::quat* turns[3] = {&x_, &y_, &z_};
    for (int a = 0; a < 3; ++a) {
        startBits_[a] = std::bit_cast<uint32_t>(start[a]);
        changeBits_[a] = std::bit_cast<uint32_t>(change[a]);
        // start + 0 * eased is start itself, except that -0 + 0 is +0: such an axis is left moving.
        moving_[a] = change[a] != 0.0f || (start[a] == 0.0f && std::signbit(start[a]));
        if (!moving_[a]) *turns[a] = axisTurn(start[a], a);
    }
    if (!moving_[0] && !moving_[1]) yx_ = y_ * x_;
}

glm::quat EulerTurns::at(const glm::vec3& start, const glm::vec3& change, float eased) {
    // 0 * eased is only 0 for a finite eased value.
    if (!std::isfinite(eased)) return quatFromEuler(start + change * eased);
    bool same = prepared_;
    for (int a = 0; a < 3 && same; ++a) {
        same = startBits_[a] == std::bit_cast<uint32_t>(start[a]) &&
               changeBits_[a] == std::bit_cast<uint32_t>(change[a]);
    }
    if (!same) prepare(start, change);
    const glm::vec3 angles = start + change * eased;
    const glm::quat x = moving_[0] ? axisTurn(angles.x, 0) : x_;
    const glm::quat y = moving_[1] ? axisTurn(angles.y, 1) : y_;
    const glm::quat z = moving_[2] ? axisTurn(angles.z, 2) : z_;
    const glm::quat yx = moving_[0] || moving_[1] ? y * x : yx_;
    return yx * z;
}

}  // namespace engine::tween::detail
