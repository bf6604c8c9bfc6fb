#pragma once

#include <algorithm>
#include <glm/vec2.hpp>

namespace engine::ui {

// How a canvas maps to the window: uniformly by the smaller of the two ratios, so the whole
// reference area stays visible and the other axis gets more canvas units. A window taller than
// wide (a phone held upright) is matched against the portrait reference instead: the landscape
// one would leave a phone's width only a sliver of the canvas, and every text a few pixels tall.
struct CanvasScaling {
    float scale = 1.0f;          // window pixels per canvas unit
    glm::vec2 canvasSize{0.0f};  // canvas units covering the whole window
};

// The scale and canvas extent for a window (pixels) against one reference resolution.
inline CanvasScaling computeCanvasScaling(glm::vec2 windowSize, glm::vec2 referenceSize) {
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return {1.0f, windowSize};
    const float scale =
        std::max(1e-6f, std::min(windowSize.x / referenceSize.x, windowSize.y / referenceSize.y));
    return {scale, windowSize / scale};
}

// The same, choosing the reference by the window's shape: the portrait reference for a window
// taller than wide (the landscape reference turned on its side when none is given).
inline CanvasScaling computeCanvasScaling(glm::vec2 windowSize, glm::vec2 referenceSize,
                                          glm::vec2 portraitReferenceSize) {
    if (windowSize.y <= windowSize.x) return computeCanvasScaling(windowSize, referenceSize);
    const bool given = portraitReferenceSize.x > 0.0f && portraitReferenceSize.y > 0.0f;
    return computeCanvasScaling(windowSize,
                                given ? portraitReferenceSize : glm::vec2(referenceSize.y, referenceSize.x));
}

}  // namespace engine::ui
