/*
 * Turns one TrueType file into a single image of signed-distance glyphs, plus the metrics needed
 * to place them. Loading runs in strict order: parse the font, record advances, render the
 * distance fields on several threads, join them, pack the bitmaps into rows, then copy them and
 * derive texture coordinates. One character test decides both what is rendered and what lookups
 * accept. The parsed font is kept after loading because kerning is read from it on demand.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::render {

struct FontAtlas::Font {
    // The parsed info points into these bytes, so they must live as long as it does and never be
    // resized after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

namespace {

constexpr int atlasWidth = 1024;
// With 6 pixels of padding a step is about 21.3 per pixel, so a point 3 pixels outside the outline
// stores about 64.
constexpr unsigned char edgeValue = 128;
// Distance-field steps per pixel: the padding spans the values from the edge down to zero.
constexpr float distanceScale = static_cast<float>(edgeValue) / FontAtlas::padding;

// Threads that make the glyphs' distance fields at start-up.
constexpr size_t kMostGlyphWorkers = 8;

// Leaves out the control codes 0 to 31 and 127 to 159. Nothing above 255 passes, which keeps
// indexing into the 256 glyph entries in bounds.
bool inAtlas(char32_t c) { return (c >= 32 && c <= 126) || (c >= 160 && c <= 255); }

struct RenderedGlyph {
    char32_t character;
    unsigned char* pixels;
    int width, height, xoff, yoff;
};

}  // namespace

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(const std::filesystem::path& fontFile) {
    loaded_ = false;
    std::ifstream in(fontFile, std::ios::binary | std::ios::ate);
    if (!in) {
        log::error("Cannot open the font " + fontFile.string() +
                   "; texts are not drawn (install fonts-dejavu-core or pass another TrueType file)");
        return false;
    }
    auto font = std::make_unique<Font>();
    // The stream was opened at its end, so the position is the file's size; a failed query gives
    // -1, which becomes an empty buffer and is refused below.
    const std::streamsize bytes = in.tellg();
    font->data.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(font->data.data()), static_cast<std::streamsize>(font->data.size()));
    if (font->data.empty() || stbtt_InitFont(&font->info, font->data.data(),
                                             stbtt_GetFontOffsetForIndex(font->data.data(), 0)) == 0) {
        log::error("The font " + fontFile.string() + " is not a TrueType font; texts are not drawn");
        return false;
    }
    // Converts font units to pixels: at 2048 units per em the scale is 48 / 2048, so an advance of
    // 1024 units becomes 24 pixels.
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, emPixels);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * font->scale;
    descent_ = static_cast<float>(descent) * font->scale;

    std::vector<RenderedGlyph> rendered;
    for (char32_t c = 32; c <= 255; ++c) {
        if (!inAtlas(c)) continue;
        // The list is filled before any thread starts, so it never reallocates while workers hold
        // references into it.
        rendered.push_back({c, nullptr, 0, 0, 0, 0});
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font->info, static_cast<int>(c), &advance, &bearing);
        glyphs_[c].advance = static_cast<float>(advance) * font->scale;
    }
    // The distance fields are most of the start-up's wait for a first frame; each glyph's is
    // independent of the others' (the font is only read), so they are made side by side.
    const Font& shared = *font;
    std::atomic<size_t> next{0};
    auto renderGlyphs = [&] {
        // The atomic counter hands each index to exactly one thread, so no two write the same
        // entry and no lock is needed.
        for (size_t i = next++; i < rendered.size(); i = next++) {
            RenderedGlyph& g = rendered[i];
            g.pixels =
                stbtt_GetCodepointSDF(&shared.info, shared.scale, static_cast<int>(g.character), padding,
                                      edgeValue, distanceScale, &g.width, &g.height, &g.xoff, &g.yoff);
        }
    };
    // hardware_concurrency may return 0, hence the lower bound of 1; the calling thread counts as
    // one worker, so 8 means 7 helpers.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostGlyphWorkers);
    std::vector<std::thread> helpers;
    try {
        for (size_t w = 1; w < workers; ++w) helpers.emplace_back(renderGlyphs);
    } catch (const std::system_error&) {
        // Fewer helpers (or none) only take longer: the glyphs left are made here.
    }
    renderGlyphs();
    // Joining must come before packing, which reads the sizes and pixels the helpers write.
    for (std::thread& helper : helpers) helper.join();

    // Shelf packing: glyphs left to right in rows as tall as their tallest glyph.
    int x = 0, y = 0, rowHeight = 0;
    std::vector<glm::ivec2> places;
    for (const RenderedGlyph& g : rendered) {
        // A glyph may end exactly at column 1024; at x = 1000 a width of 30 would reach 1030, so
        // it starts a new row.
        if (x + g.width > atlasWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += g.width + 1;
        rowHeight = std::max(rowHeight, g.height);
    }
    // Rounds the height up to a power of two: 300 used rows give 512.
    int height = 1;
    while (height < y + rowHeight) height *= 2;
    imageSize_ = {atlasWidth, height};
    image_.assign(static_cast<size_t>(atlasWidth * height), 0);

    for (size_t i = 0; i < rendered.size(); ++i) {
        const RenderedGlyph& g = rendered[i];
        GlyphInfo& info = glyphs_[g.character];
        if (g.pixels == nullptr) continue;  // blank characters have no bitmap
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(g.pixels + row * g.width, g.width,
                        image_.begin() + (places[i].y + row) * atlasWidth + places[i].x);
        }
        stbtt_FreeSDF(g.pixels, nullptr);
        info.offset = {static_cast<float>(g.xoff), static_cast<float>(g.yoff)};
        info.size = {static_cast<float>(g.width), static_cast<float>(g.height)};
        // Coordinates are fractions of the final image, so they wait until its height is known: x
        // = 256 gives u = 0.25.
        info.uvTopLeft = glm::vec2(places[i]) / glm::vec2(imageSize_);
        info.uvBottomRight = glm::vec2(places[i] + glm::ivec2(g.width, g.height)) / glm::vec2(imageSize_);
    }
    font_ = std::move(font);
    loaded_ = true;
    return true;
}

const GlyphInfo& FontAtlas::glyph(char32_t character) const {
    return glyphs_[inAtlas(character) ? character : U'?'];
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    if (!font_ || !inAtlas(left) || !inAtlas(right)) return 0.0f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right))) *
           font_->scale;
}

}  // namespace engine::render
