#pragma once

#include "engine/render/GlHandle.h"
#include "engine/render/PassContext.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

// The sky gradient behind everything: one full-screen triangle, no depth.
class SkyPass {
public:
    // Builds the shader; false when it does not compile.
    bool create();
    // Fills the camera's viewport with the sky, when the frame has one.
    void draw(const PassContext& context);

private:
    ShaderProgram program_;
    GlVertexArray emptyVertexArray_;
};

}  // namespace engine::render
