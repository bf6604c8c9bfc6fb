#include "engine/tween/detail/EulerTurns.h"

#include <cmath>

namespace engine::tween::detail {

namespace {

// The turns about each axis, as quatFromEuler makes them.
glm::quat turnX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::quat turnY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::quat turnZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

// start + 0 * eased is start itself, except that -0 + 0 is +0.
bool holdsStill(float start, float change) {
    return change == 0.0f && !(start == 0.0f && std::signbit(start));
}

}  // namespace

void EulerTurns::prepare(const glm::vec3& start, const glm::vec3& change) {
    // An incremental loop moves on the start of the moving axis only: the still turns stay.
    if (prepared_ && moving_ != Moving::Any) {
        const int moving = static_cast<int>(moving_) - 1;
        bool same = true;
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == moving) continue;
            same = same && sameBits(start[axis], start_[axis]) && sameBits(change[axis], change_[axis]);
        }
        if (same) {
            start_ = start;
            change_ = change;
            return;
        }
    }
    prepared_ = true;
    start_ = start;
    change_ = change;
    const bool stillX = holdsStill(start.x, change.x);
    const bool stillY = holdsStill(start.y, change.y);
    const bool stillZ = holdsStill(start.z, change.z);
    moving_ = Moving::Any;
    if (stillX && stillY) {
        moving_ = Moving::Z;
        yx_ = turnY(start.y) * turnX(start.x);
    } else if (stillY && stillZ) {
        moving_ = Moving::X;
        y_ = turnY(start.y);
        z_ = turnZ(start.z);
    } else if (stillX && stillZ) {
        moving_ = Moving::Y;
        x_ = turnX(start.x);
        z_ = turnZ(start.z);
    }
}

glm::quat EulerTurns::at(const glm::vec3& start, const glm::vec3& change, float eased) {
    if (!prepared_ || !sameBits(start, start_) || !sameBits(change, change_)) {
        prepare(start, change);
    }
    // 0 * eased is only 0 for a finite eased value.
    if (!std::isfinite(eased)) return quatFromEuler(start + change * eased);
    // quatFromEuler's y * x * z, with the still turns kept.
    switch (moving_) {
        case Moving::Z: return yx_ * turnZ(start.z + change.z * eased);
        case Moving::X: return y_ * turnX(start.x + change.x * eased) * z_;
        case Moving::Y: return turnY(start.y + change.y * eased) * x_ * z_;
        case Moving::Any: break;
    }
    return quatFromEuler(start + change * eased);
}

}  // namespace engine::tween::detail
