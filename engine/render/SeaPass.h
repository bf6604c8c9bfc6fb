#pragma once

#include "engine/render/GlHandle.h"
#include "engine/render/PassContext.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

// The sea: a round grid centred under the camera out to the far plane, its rings denser near
// the camera, raised into moving waves in the vertex shader and shaded per pixel.
class SeaPass {
public:
    // Builds the grid and the shader; false when the shader does not compile.
    bool create();
    // Draws the sea, when the frame has one.
    void draw(const PassContext& context);

private:
    ShaderProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
};

}  // namespace engine::render
