#pragma once

#include <algorithm>
#include <glm/vec2.hpp>

namespace engine::ui {

// How a canvas maps to the window: uniformly by the smaller of the two ratios, so the whole
// reference area stays visible and the other axis gets more canvas units.
struct CanvasScaling {
    float scale = 1.0f;          // window pixels per canvas unit
    glm::vec2 canvasSize{0.0f};  // canvas units covering the whole window
};

// The scale and canvas extent for a window (pixels) and a reference resolution.
inline CanvasScaling computeCanvasScaling(glm::vec2 windowSize, glm::vec2 referenceSize) {
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return {1.0f, windowSize};
    const float scale =
        std::max(1e-6f, std::min(windowSize.x / referenceSize.x, windowSize.y / referenceSize.y));
    return {scale, windowSize / scale};
}

}  // namespace engine::ui
