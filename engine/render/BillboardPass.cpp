/*
 * Draws a frame's lines and particles as flat-coloured triangles that face the camera. Quads are
 * built on the CPU in world space, gathered in one scratch list and uploaded to one vertex buffer,
 * once per batch. Lines go first, then alpha-blended particles, then additive ones, all through
 * the same shader program with two switches. The batches are tested against the depth already in
 * the buffer but write none, so they cannot hide one another by depth. Drawing does nothing until
 * creation has built a valid program.
 */
#include "engine/render/BillboardPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/render/ShaderCommon.h"

namespace engine::render {
namespace {

constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
out vec2 cornerUv;
out vec4 tint;
out float distance;
void main() {
    cornerUv = uv;
    tint = colour;
    distance = length(position - cameraPosition);
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// Maps the quad's uv to -1..1, so r is 0 at the centre and 1 at the middle of each edge; the spot
// has faded out by then and the quad's corners never show. At uv (0.75, 0.5), r is 0.5 and about
// 86% of the alpha is left. fogAmount and fogColour are not declared here, which is why create()
// lists fogGlsl ahead of this source.
constexpr std::string_view fragmentSource = R"(
uniform int roundSpot;
uniform int additiveLight;
in vec2 cornerUv;
in vec4 tint;
in float distance;
layout(location = 0) out vec4 fragColour;
void main() {
    float alpha = tint.a;
    if (roundSpot != 0) {
        float r = length(cornerUv * 2.0 - 1.0);
        alpha *= 1.0 - smoothstep(0.35, 1.0, r);
    }
    float fog = fogAmount(distance);
    // Additive light fades out in fog; blended smoke takes the fog's colour.
    if (additiveLight != 0) {
        fragColour = vec4(tint.rgb, alpha * (1.0 - fog));
    } else {
        fragColour = vec4(mix(tint.rgb, fogColour, fog), alpha);
    }
}
)";

// Two triangles that share the edge from b to c and wind the same way, six vertices in all because
// the draw uses no index buffer.
void appendQuad(std::vector<BillboardVertex>& out, const glm::vec3 corners[4], float uvAcross0,
                float uvAcross1, glm::vec4 colour) {
    // corners: start-left, start-right, end-left, end-right
    const BillboardVertex a{corners[0], {0.0f, uvAcross0}, colour};
    const BillboardVertex b{corners[1], {1.0f, uvAcross0}, colour};
    const BillboardVertex c{corners[2], {0.0f, uvAcross1}, colour};
    const BillboardVertex d{corners[3], {1.0f, uvAcross1}, colour};
    out.insert(out.end(), {a, b, c, b, d, c});
}

// A sprite's size over its distance ahead of the camera: about the share of the view's height
// it covers at the game's usual field of view. Below the first it is drawn as it is; by the
// second it is gone.
constexpr float kFadeStartCover = 0.45f;
// Must stay above kFadeStartCover, since nearCameraFade divides by the difference. A sprite of
// size 1 starts to fade about 2.2 units ahead and is gone at about 0.9.
constexpr float kFadeEndCover = 1.1f;

}  // namespace

// Returns an alpha factor from 1 (untouched) to 0 (skip the sprite), eased by a smoothstep between
// the two limits. Size 1.55 at 2 units ahead covers 0.775, so t is 0.5 and the factor 0.5.
float nearCameraFade(const ParticleDesc& particle, const CameraMatrices& camera) {
    const float ahead = glm::dot(particle.position - camera.position, camera.forward);
    // Without this, a sprite behind the camera would get a negative cover, pass the next test and
    // count as fully visible.
    if (ahead <= 0.0f) return 0.0f;
    const float cover = particle.size / ahead;
    if (cover <= kFadeStartCover) return 1.0f;
    if (cover >= kFadeEndCover) return 0.0f;
    const float t = (cover - kFadeStartCover) / (kFadeEndCover - kFadeStartCover);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

void appendParticleTriangles(std::vector<BillboardVertex>& out, const std::vector<ParticleDesc>& particles,
                             ParticleBlend blend, const CameraMatrices& camera) {
    std::vector<std::pair<const ParticleDesc*, float>> chosen;
    for (const ParticleDesc& p : particles) {
        if (p.blend != blend || p.size <= 0.0f) continue;
        const float fade = nearCameraFade(p, camera);
        if (fade > 0.0f) chosen.push_back({&p, fade});
    }
    // Alpha blending depends on order, so the farthest along the view direction goes first.
    // Additive light sums to the same result in any order and skips the sort.
    if (blend == ParticleBlend::Alpha) {
        std::sort(chosen.begin(), chosen.end(), [&](const auto& x, const auto& y) {
            return glm::dot(x.first->position - camera.position, camera.forward) >
                   glm::dot(y.first->position - camera.position, camera.forward);
        });
    }
    for (const auto& [p, fade] : chosen) {
        const glm::vec3 right = camera.right * (p->size * 0.5f);
        const glm::vec3 up = camera.up * (p->size * 0.5f);
        const glm::vec3 corners[4] = {p->position - right - up, p->position + right - up,
                                      p->position - right + up, p->position + right + up};
        glm::vec4 colour = p->colour;
        colour.a *= fade;
        appendQuad(out, corners, 0.0f, 1.0f, colour);
    }
}

// Appends a ribbon of one quad per segment. Neighbouring quads use the same side vector at their
// common point, so bends leave no gaps.
void appendLineTriangles(std::vector<BillboardVertex>& out, const LineDesc& line,
                         const CameraMatrices& camera) {
    const size_t count = line.points.size();
    if (count < 2 || line.width <= 0.0f) return;
    // The side direction at each point: across the line's direction there, as seen from the camera.
    std::vector<glm::vec3> sides(count);
    // Inner points take their direction from both neighbours, end points from the only one they
    // have.
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 before = line.points[i > 0 ? i - 1 : i];
        const glm::vec3 after = line.points[i + 1 < count ? i + 1 : i];
        glm::vec3 along = after - before;
        // Coincident neighbours give no direction, and a line pointing straight at the camera
        // gives no side. Both fallbacks keep normalize from dividing by zero.
        if (glm::dot(along, along) < 1e-12f) along = camera.right;
        glm::vec3 side = glm::cross(along, line.points[i] - camera.position);
        if (glm::dot(side, side) < 1e-12f) side = camera.up;
        sides[i] = glm::normalize(side) * (line.width * 0.5f);
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        const glm::vec3 corners[4] = {line.points[i] - sides[i], line.points[i] + sides[i],
                                      line.points[i + 1] - sides[i + 1], line.points[i + 1] + sides[i + 1]};
        appendQuad(out, corners, 0.0f, 1.0f, line.colour);
    }
}

bool BillboardPass::create() {
    vertexArray_ = makeGlVertexArray();
    vertices_ = makeGlBuffer();
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    const GLsizei stride = sizeof(BillboardVertex);
    // Attribute numbers match the layout locations in vertexSource. Each pointer call also records
    // the bound buffer in the vertex array, so the buffer must be bound first.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, colour)));
    glBindVertexArray(0);
    return program_.create("billboard", {vertexSource}, {fogGlsl, fragmentSource});
}

void BillboardPass::draw(const PassContext& context) {
    const FrameDesc& frame = context.frame;
    if (!program_.isValid() || (frame.particles.empty() && frame.lines.empty())) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    program_.use();
    setSceneUniforms(program_, context);
    glBindVertexArray(vertexArray_.id());

    // Clearing keeps the vector's capacity, so later batches and frames can reuse the memory.
    scratch_.clear();
    for (const LineDesc& line : frame.lines) appendLineTriangles(scratch_, line, context.camera);
    // Lines are not round: the spot falloff would turn every segment into a separate blob.
    drawTriangles(scratch_, false, false);

    scratch_.clear();
    appendParticleTriangles(scratch_, frame.particles, ParticleBlend::Alpha, context.camera);
    drawTriangles(scratch_, true, false);

    scratch_.clear();
    appendParticleTriangles(scratch_, frame.particles, ParticleBlend::Additive, context.camera);
    drawTriangles(scratch_, true, true);

    // Depth writes have to come back on for whatever draws next; even a depth clear obeys this
    // mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Expects draw() to have bound the program and the vertex array.
void BillboardPass::drawTriangles(const std::vector<BillboardVertex>& vertices, bool round, bool additive) {
    if (vertices.empty()) return;
    // The framebuffer's alpha stays opaque, so screenshots are too.
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.set("roundSpot", round ? 1 : 0);
    program_.set("additiveLight", additive ? 1 : 0);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    // Replaces the buffer's whole store, so earlier batches still waiting to be drawn keep their
    // own data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace engine::render
