#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine::render {

// The font Debian installs with fonts-dejavu-core.
inline constexpr const char* defaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Where one character sits in the atlas and how it is placed, in pixels of the atlas's em size.
struct GlyphInfo {
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's top left, y down
    glm::vec2 size{0.0f};    // bitmap size; zero for blanks such as the space
    float advance = 0.0f;
};

// Signed-distance glyphs of one TrueType font for ASCII and Latin-1, in one greyscale image.
// Distance fields stay sharp at every size the canvas scales them to.
class FontAtlas {
public:
    static constexpr float emPixels = 48.0f;  // the size glyphs are rendered at
    static constexpr int padding = 6;         // pixels of distance field around each glyph

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the font and renders every glyph; logs and returns false when the file is unusable.
    bool load(const std::filesystem::path& fontFile);
    bool isLoaded() const { return loaded_; }

    // The glyph of a character; characters the atlas lacks give the '?' glyph.
    const GlyphInfo& glyph(char32_t character) const;
    // Extra advance between two characters (usually negative), in em pixels.
    float kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }    // above the baseline, em pixels
    float descent() const { return descent_; }  // below the baseline, negative, em pixels

    glm::ivec2 imageSize() const { return imageSize_; }
    // One byte per pixel, rows from the top; 128 is the glyph's outline.
    const std::vector<std::uint8_t>& image() const { return image_; }

private:
    struct Font;

    std::unique_ptr<Font> font_;
    std::array<GlyphInfo, 256> glyphs_{};
    std::vector<std::uint8_t> image_;
    glm::ivec2 imageSize_{0};
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    bool loaded_ = false;
};

}  // namespace engine::render
