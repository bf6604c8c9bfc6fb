#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/FrameDesc.h"

namespace engine::render {

// One character's rectangle on the canvas and its part of the atlas.
struct GlyphQuad {
    glm::vec4 rect{0.0f};  // x, y, width, height in canvas pixels, from the bottom left
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

// Characters of UTF-8 text; a broken sequence becomes U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text);

// Width of one line of text at a font size, in canvas pixels.
float measureText(const FontAtlas& atlas, std::u32string_view text, float fontSize);

// Places a text's characters in its rectangle: aligned left, centre or right, centred vertically.
std::vector<GlyphQuad> layoutText(const FontAtlas& atlas, const CanvasText& text);

}  // namespace engine::render
