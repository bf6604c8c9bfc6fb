#pragma once

#include <algorithm>
#include <glm/vec2.hpp>

namespace engine::render {

// How the canvas maps to the framebuffer: uniformly by the smaller of the two ratios, so
// the whole reference area stays visible; the other axis gets more canvas pixels.
struct CanvasScaling {
    float scale = 1.0f;          // framebuffer pixels per canvas pixel
    glm::vec2 canvasSize{0.0f};  // canvas pixels covering the whole framebuffer
};

// The scale and canvas extent for a framebuffer (pixels) and a reference resolution.
inline CanvasScaling computeCanvasScaling(glm::vec2 framebufferSize, glm::vec2 referenceSize) {
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return {1.0f, framebufferSize};
    const float scale =
        std::max(1e-6f, std::min(framebufferSize.x / referenceSize.x, framebufferSize.y / referenceSize.y));
    return {scale, framebufferSize / scale};
}

}  // namespace engine::render
