#pragma once

#include <array>

#include "engine/render/GlHandle.h"
#include "engine/render/PassContext.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

// The sea: a round grid centred under the camera out to the far plane, its rings denser near
// the camera, raised into moving waves in the vertex shader and shaded per pixel. The grid
// comes in three densities, one per sea detail level.
class SeaPass {
public:
    // Builds the grid and the shader; false when the shader does not compile.
    bool create();
    // Draws the sea, when the frame has one.
    void draw(const PassContext& context);

private:
    struct Grid {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    void buildGrid(Grid& grid, int rings, int segments);

    ShaderProgram program_;
    std::array<Grid, 3> grids_;
};

}  // namespace engine::render
