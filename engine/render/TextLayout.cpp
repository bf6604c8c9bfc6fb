/*
 * Turns UTF-8 text into positioned glyph rectangles. layoutText() decodes the text, measures it to
 * find the starting pen position, then walks the glyphs with the same advances and kerning as
 * measureText(); the two have to agree or centred and right-aligned text drifts.
 */
#include "engine/render/TextLayout.h"

namespace engine::render {

// Bad input never stops the decoding: each byte that cannot start a complete sequence becomes one
// U+FFFD.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut short by the end of the text.
        if (i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233,
            // which is U+00E9.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips only the lead byte, so the byte that broke the sequence is read again and a
            // plain letter there survives.
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

float measureText(const FontAtlas& atlas, std::u32string_view text, float fontSize) {
    const float scale = fontSize / FontAtlas::emPixels;
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        width += atlas.glyph(text[i]).advance;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < text.size()) width += atlas.kerning(text[i], text[i + 1]);
    }
    return width * scale;
}

std::vector<GlyphQuad> layoutText(const FontAtlas& atlas, const CanvasText& text) {
    std::vector<GlyphQuad> quads;
    if (!atlas.isLoaded() || text.text.empty() || text.fontSize <= 0.0f) return quads;
    const std::u32string characters = decodeUtf8(text.text);
    const float scale = text.fontSize / FontAtlas::emPixels;
    const float width = measureText(atlas, characters, text.fontSize);
    const glm::vec4& rect = text.rect;

    float penX = rect.x;
    // Text wider than the rectangle gives a negative margin and sticks out equally on both sides.
    // A width of 500 in a rectangle at 560, 800 wide, starts at 710.
    if (text.align == TextAlign::Centre) penX = rect.x + (rect.z - width) * 0.5f;
    if (text.align == TextAlign::Right) penX = rect.x + rect.z - width;
    // The band from descent to ascent sits in the middle of the rectangle.
    const float baseline = rect.y + rect.w * 0.5f - (atlas.ascent() + atlas.descent()) * 0.5f * scale;

    quads.reserve(characters.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        const GlyphInfo& g = atlas.glyph(characters[i]);
        // A glyph without area, such as a space, yields no quad but still moves the pen.
        if (g.size.x > 0.0f && g.size.y > 0.0f) {
            const float left = penX + g.offset.x * scale;
            const float top = baseline - g.offset.y * scale;
            // y grows upwards and a rectangle starts at its lower edge, hence the top minus the
            // height.
            quads.push_back({{left, top - g.size.y * scale, g.size.x * scale, g.size.y * scale},
                             g.uvTopLeft,
                             g.uvBottomRight});
        }
        penX += g.advance * scale;
        if (i + 1 < characters.size()) penX += atlas.kerning(characters[i], characters[i + 1]) * scale;
    }
    return quads;
}

}  // namespace engine::render
