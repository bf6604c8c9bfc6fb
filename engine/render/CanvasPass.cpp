/*
 * Turns the canvas's list of images and texts into one triangle list and draws it over the
 * framebuffer in a single call. Each vertex carries its quad's shape code and parameters, so one
 * shader pair cuts every sprite kind, fill and glyph and no state changes between items. With
 * depth testing off, the order of the vertices is the order of drawing. The font atlas, its
 * texture, the vertex layout and the program are set up once by create, which must run before
 * draw; the vertices are rebuilt on every draw.
 */
#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/CanvasScaling.h"
#include "engine/render/TextLayout.h"

namespace engine::render {
namespace {

// Shape codes beyond the sprite kinds: a glyph's fill, and its outline with the distance-field
// level of its outer edge.
constexpr float glyphKind = 16.0f;
constexpr float glyphOutlineKind = 17.0f;
// The outline stays inside the distance field's padding, where the field is still smooth.
constexpr float widestOutlineEmPixels = FontAtlas::padding * 0.8f;
// The atlas stores 128 on a glyph's edge, and sampling a GL_R8 texture divides the byte by 255.
constexpr float edgeLevel = 128.0f / 255.0f;
// How far the field's level falls per em pixel outside a glyph's edge.
constexpr float levelPerEmPixel = edgeLevel / FontAtlas::padding;

// Positions from 0 to canvasSize map to clip space -1 to 1, so x = 960 on a canvas 1920 wide lands
// at 0. Adding (0.5 - local) * size to any corner gives the quad's middle, so all its vertices get
// the same vAway and interpolation leaves it constant.
constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 local;
layout(location = 2) in vec2 size;
layout(location = 3) in vec4 colour;
layout(location = 4) in vec4 shape;
layout(location = 5) in vec2 atlasUv;
uniform vec2 canvasSize;  // canvas pixels covering the framebuffer
out vec2 vLocal;
out vec2 vSize;
out vec4 vColour;
out vec4 vShape;
out vec2 vAtlasUv;
out vec2 vAway;
void main() {
    vLocal = local;
    // Arrows point from the middle of the canvas toward the quad's own middle.
    vec2 away = position + (0.5 - local) * size - canvasSize * 0.5;
    vAway = length(away) > 1e-3 ? normalize(away) : vec2(0.0, 1.0);
    vSize = size;
    vColour = colour;
    vShape = shape;
    vAtlasUv = atlasUv;
    gl_Position = vec4(position / canvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shape codes arrive as floats, so 0.5 is added before truncating to int. In the curved shapes d
// is a signed distance, negative inside, and 0.5 - d / aa turns it into an edge about one pixel
// wide. A ring of radius 50 and width 6 has d = |r - 47| - 3, which covers 44 to 50. A radial fill
// measures the clockwise angle from its origin: starting at Left, a point straight above the
// middle lies at 90 degrees, so an amount of 0.25 fills the quarter from left to top.
constexpr std::string_view fragmentSource = R"(
uniform sampler2D atlas;
in vec2 vLocal;
in vec2 vSize;
in vec4 vColour;
in vec4 vShape;
in vec2 vAtlasUv;
in vec2 vAway;
layout(location = 0) out vec4 fragColour;

// Whether this point of the quad is inside the filled part.
bool filled(int method, int origin, float amount) {
    if (amount >= 1.0) return true;
    if (method == 0) return origin == 1 ? vLocal.x >= 1.0 - amount : vLocal.x <= amount;
    if (method == 1) return origin == 3 ? vLocal.y >= 1.0 - amount : vLocal.y <= amount;
    // Radial: clockwise from the origin's side.
    vec2 start = origin == 0 ? vec2(-1.0, 0.0) : origin == 1 ? vec2(1.0, 0.0)
               : origin == 2 ? vec2(0.0, -1.0) : vec2(0.0, 1.0);
    vec2 p = vLocal - 0.5;
    float ccw = start.x * p.y - start.y * p.x;
    float angle = atan(-ccw, dot(start, p));
    if (angle < 0.0) angle += 6.2831853;
    return angle <= amount * 6.2831853;
}

void main() {
    // Derivatives first: they are only defined while every pixel of a 2x2 block is still running.
    vec2 halfSize = vSize * 0.5;
    vec2 p = (vLocal - 0.5) * vSize;
    float aa = max(max(fwidth(p.x), fwidth(p.y)), 1e-3);
    float distance = texture(atlas, vAtlasUv).r;
    float soft = max(fwidth(distance) * 0.7, 0.004);

    int kind = int(vShape.x + 0.5);
    int fillCode = int(vShape.y + 0.5);
    if (!filled(fillCode / 4, fillCode - (fillCode / 4) * 4, vShape.z)) discard;
    float radius = min(halfSize.x, halfSize.y);
    float width = vShape.w;
    float coverage = 1.0;
    if (kind == 1) {
        float r = min(width, radius);
        vec2 q = abs(p) - halfSize + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    } else if (kind == 2) {
        float d = abs(length(p) - (radius - width * 0.5)) - width * 0.5;
        coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    } else if (kind == 3) {
        coverage = clamp(0.5 - (length(p) - radius) / aa, 0.0, 1.0);
    } else if (kind == 4 || kind == 8) {
        // Four arms around an open centre; XCross turns them to the diagonals, each reaching the
        // inscribed circle.
        float gap = radius * 0.3;
        vec2 a = abs(p);
        if (kind == 8) {
            a = abs(vec2(p.x + p.y, p.y - p.x) * 0.70710678);
            halfSize = vec2(radius);
            gap = radius * 0.4;
        }
        float across = max(a.y - width * 0.5, max(gap - a.x, a.x - halfSize.x));
        float down = max(a.x - width * 0.5, max(gap - a.y, a.y - halfSize.y));
        coverage = clamp(0.5 - min(across, down) / aa, 0.0, 1.0);
    } else if (kind == 5) {
        coverage = clamp(0.5 + (length(p) - radius) / aa, 0.0, 1.0);
    } else if (kind == 6) {
        // A triangle, tip toward vAway: its tip on the inscribed circle, its base 0.6 behind the middle.
        vec2 q = vec2(dot(p, vec2(vAway.y, -vAway.x)), dot(p, vAway));
        float d = max(-0.6 * radius - q.y, (abs(q.x) - 0.5 * (radius - q.y)) * 0.894);
        coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    } else if (kind == 7) {
        float band = max(radius * 0.5, 1.0);
        float inside = min(halfSize.x - abs(p.x), halfSize.y - abs(p.y));
        float glow = clamp(1.0 - inside / band, 0.0, 1.0);
        coverage = glow * glow;
    } else if (kind == 16) {
        coverage = smoothstep(0.5 - soft, 0.5 + soft, distance);
    } else if (kind == 17) {
        coverage = smoothstep(width - soft, width + soft, distance);
    }
    if (coverage <= 0.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * coverage);
}
)";

// Appends six vertices for a rectangle given as x, y, width, height from its bottom left. Shape
// and size are repeated on every corner, which keeps them constant across the quad.
void appendQuad(std::vector<CanvasVertex>& out, glm::vec4 rect, glm::vec4 colour, glm::vec4 shape,
                glm::vec2 uvTopLeft, glm::vec2 uvBottomRight) {
    const glm::vec2 size(rect.z, rect.w);
    auto corner = [&](float u, float v) {
        // The canvas counts y upwards but the atlas stores its rows from the top, so v = 0, the
        // quad's bottom, takes the y of uvBottomRight.
        const glm::vec2 atlasUv(uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * u,
                                uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * v);
        return CanvasVertex{{rect.x + rect.z * u, rect.y + rect.w * v}, {u, v}, size, colour, shape, atlasUv};
    };
    const CanvasVertex a = corner(0, 0), b = corner(1, 0), c = corner(0, 1), d = corner(1, 1);
    // The two triangles share the diagonal from b to c and wind the same way.
    out.insert(out.end(), {a, b, c, b, d, c});
}

// Fills the last shape component, whose meaning depends on the sprite kind. Kinds with neither
// corners nor lines ignore it in the shader.
float shapeParameter(const CanvasQuad& quad) {
    return quad.sprite == SpriteKind::RoundedRect ? quad.cornerRadius : quad.lineWidth;
}

// The distance-field level of a text's outline's outer edge; the glyph's own edge level when
// it has no outline to draw.
float outlineEdgeLevel(const CanvasText& text) {
    // Written as negated comparisons so that NaN also counts as no outline. The font size check
    // also guards the division below.
    if (!(text.outlineWidth > 0.0f) || !(text.outlineColour.a > 0.0f) || !(text.fontSize > 0.0f))
        return edgeLevel;
    // Converts canvas pixels to atlas pixels. A 2 pixel outline at font size 40 is 2 * 48 / 40 =
    // 2.4 em pixels, lowering the level from about 0.50 to 0.30. The cap of 4.8 em pixels keeps
    // the level at about 0.10 or more.
    const float emPixels =
        std::min(text.outlineWidth * FontAtlas::emPixels / text.fontSize, widestOutlineEmPixels);
    return edgeLevel - emPixels * levelPerEmPixel;
}

}  // namespace

// Appends without clearing, so the caller empties the vector between frames.
void appendCanvasTriangles(std::vector<CanvasVertex>& out, const CanvasDesc& canvas, const FontAtlas& atlas) {
    for (const CanvasItem& item : canvas.items) {
        if (const auto* quad = std::get_if<CanvasQuad>(&item)) {
            // An item that shows nothing adds no vertices, which lets draw return early when the
            // whole canvas is invisible.
            if (quad->fillAmount <= 0.0f || quad->colour.a <= 0.0f || quad->rect.z <= 0.0f ||
                quad->rect.w <= 0.0f) {
                continue;
            }
            // Packs two enums into one float: Radial360 from Right is 2 * 4 + 1 = 9, which the
            // shader splits back into 2 and 1. This needs at most four origins and relies on the
            // enumerators' order.
            const float fillCode = static_cast<float>(static_cast<int>(quad->fillMethod) * 4 +
                                                      static_cast<int>(quad->fillOrigin));
            // The sprite's enumerator value is the kind number the fragment shader tests, from
            // RoundedRect as 1 to XCross as 8, so reordering SpriteKind means changing the shader
            // too.
            const glm::vec4 shape(static_cast<float>(quad->sprite), fillCode, quad->fillAmount,
                                  shapeParameter(*quad));
            // Sprites are cut from their local coordinates alone, so their atlas coordinates can
            // all be zero.
            appendQuad(out, quad->rect, quad->colour, shape, glm::vec2(0.0f), glm::vec2(0.0f));
            continue;
        }
        const auto& text = std::get<CanvasText>(item);
        const std::vector<GlyphQuad> glyphs = layoutText(atlas, text);
        // Every outline before any fill, so no letter's edge covers its neighbour.
        const float outlineLevel = outlineEdgeLevel(text);
        // Without an outline the level returned is exactly edgeLevel, so the strict comparison
        // skips this pass.
        if (outlineLevel < edgeLevel) {
            glm::vec4 colour = text.outlineColour;
            colour.a *= text.colour.a;
            for (const GlyphQuad& glyph : glyphs) {
                // A fill amount of 1 makes the shader's filled test pass at once, so glyphs are
                // never cut by a fill.
                appendQuad(out, glyph.rect, colour, glm::vec4(glyphOutlineKind, 0.0f, 1.0f, outlineLevel),
                           glyph.uvTopLeft, glyph.uvBottomRight);
            }
        }
        for (const GlyphQuad& glyph : glyphs) {
            appendQuad(out, glyph.rect, text.colour, glm::vec4(glyphKind, 0.0f, 1.0f, 0.0f), glyph.uvTopLeft,
                       glyph.uvBottomRight);
        }
    }
}

// A font failure does not stop the setup: texture, vertex layout and shader are still made, and
// only the result reports it. Needs a current OpenGL context.
bool CanvasPass::create(const std::filesystem::path& fontFile) {
    const bool fontLoaded = atlas_.load(fontFile);
    atlasTexture_ = makeGlTexture();
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    // The image's rows are single bytes with no padding, while the default alignment of 4 expects
    // each row to start on a multiple of four bytes. The setting belongs to the context, so it is
    // put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas_.isLoaded()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.imageSize().x, atlas_.imageSize().y, 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas_.image().data());
    } else {
        // The shader samples the atlas for sprites too, so a texture must exist. A zero texel lies
        // far outside any glyph's edge and gives no coverage.
        const std::uint8_t blank = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Only level 0 is uploaded, and the default minifying filter wants mipmaps, without which the
    // texture would be incomplete. Linear filtering also interpolates the distances between
    // texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    vertexArray_ = makeGlVertexArray();
    vertices_ = makeGlBuffer();
    glBindVertexArray(vertexArray_.id());
    // Must be bound before the attributes are set: glVertexAttribPointer records the current array
    // buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    const GLsizei stride = sizeof(CanvasVertex);
    auto attribute = [&](GLuint slot, GLint components, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // Slots and component counts must match the layout locations in vertexSource.
    attribute(0, 2, offsetof(CanvasVertex, position));
    attribute(1, 2, offsetof(CanvasVertex, local));
    attribute(2, 2, offsetof(CanvasVertex, size));
    attribute(3, 4, offsetof(CanvasVertex, colour));
    attribute(4, 4, offsetof(CanvasVertex, shape));
    attribute(5, 2, offsetof(CanvasVertex, atlasUv));
    glBindVertexArray(0);
    const bool compiled = program_.create("canvas", {vertexSource}, {fragmentSource});
    return compiled && fontLoaded;
}

void CanvasPass::draw(const CanvasDesc& canvas, glm::ivec2 framebufferSize) {
    if (!program_.isValid() || canvas.items.empty()) return;
    // Clearing keeps the vector's capacity, so later frames can reuse its memory.
    scratch_.clear();
    appendCanvasTriangles(scratch_, canvas, atlas_);
    if (scratch_.empty()) return;

    const CanvasScaling scaling = computeCanvasScaling(glm::vec2(framebufferSize), canvas.referenceSize);
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // With culling off, the winding of the quads does not matter.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour uses ordinary alpha blending, while the factors zero and one leave the framebuffer's
    // own alpha unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.use();
    program_.set("canvasSize", scaling.canvasSize);
    // A sampler uniform holds a texture unit's number, so 0 goes with GL_TEXTURE0 below.
    program_.set("atlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // Gives the buffer new storage each frame, so the driver need not wait for draws still reading
    // the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(CanvasVertex)),
                 scratch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
    glDisable(GL_BLEND);
    // Depth writes come back on because glClear obeys the depth mask. Depth test and culling stay
    // off and the viewport stays full size, so a later pass must set what it needs.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render
