#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/FrameDesc.h"
#include "engine/render/GlHandle.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

// One corner of a canvas image or glyph, in canvas pixels.
struct CanvasVertex {
    glm::vec2 position;
    glm::vec2 local;  // 0..1 across the quad, from its bottom left
    glm::vec2 size;   // the quad's size in canvas pixels, for rounded corners and line widths
    glm::vec4 colour;
    // Sprite kind (16 a glyph, 17 a glyph's outline), fill method * 4 + origin, fill amount, and
    // the corner radius, line width or outline's distance-field level.
    glm::vec4 shape;
    glm::vec2 atlasUv;
};

// The canvas's triangles in list order: images as shaped quads, texts as glyph quads.
void appendCanvasTriangles(std::vector<CanvasVertex>& out, const CanvasDesc& canvas, const FontAtlas& atlas);

// The screen-space canvas on top of the scene, scaled from its reference resolution by the
// smaller of the two ratios (CanvasScaling.h); shapes and fill are cut in the fragment shader.
class CanvasPass {
public:
    // Builds the shader and the text atlas; false when either failed (images still draw without a font).
    bool create(const std::filesystem::path& fontFile);
    // Draws the canvas over the whole framebuffer, whatever the camera's viewport.
    void draw(const CanvasDesc& canvas, glm::ivec2 framebufferSize);

private:
    ShaderProgram program_;
    FontAtlas atlas_;
    GlTexture atlasTexture_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    std::vector<CanvasVertex> scratch_;
};

}  // namespace engine::render
