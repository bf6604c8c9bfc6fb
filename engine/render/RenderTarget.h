#pragma once

#include <glm/vec2.hpp>

#include "engine/render/GlHandle.h"

namespace engine::render {

// An offscreen framebuffer of a fixed size, for tests and screenshots: its pixels are
// always defined, unlike those of a hidden or covered window.
class RenderTarget {
public:
    // Makes colour and depth storage; samples > 1 asks for multisampling, resolved by resolve().
    bool create(glm::ivec2 size, int samples = 0);

    // Makes it the framebuffer that drawing goes to.
    void bind() const;
    // Makes the finished picture readable (readPixels reads it afterwards).
    void resolve() const;
    // Pixels wide and high.
    glm::ivec2 size() const { return size_; }
    // Samples per pixel actually used (0 without multisampling).
    int samples() const { return samples_; }

private:
    glm::ivec2 size_{0};
    int samples_ = 0;
    GlFramebuffer drawFramebuffer_;
    GlRenderbuffer drawColour_;
    GlRenderbuffer drawDepth_;
    GlFramebuffer readFramebuffer_;  // only with multisampling
    GlRenderbuffer readColour_;
};

}  // namespace engine::render
