#include "weapons/LevelHorizon.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace {

// Looking almost straight up or down, there is no horizon to keep level.
constexpr float kNearlyVertical = 0.999f;

}  // namespace

void LevelHorizon::onLateUpdate() {
    engine::Transform& view = transform();
    const glm::vec3 forward = view.forward();
    if (std::abs(forward.y) > kNearlyVertical) return;
    if (std::abs(view.right().y) < 1e-5f) return;
    view.setRotation(engine::lookRotation(forward));
}
