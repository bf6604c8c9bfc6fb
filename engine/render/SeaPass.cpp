/*
 * Draws the sea as a flat disc of triangles that follows the camera and is shaped into waves on
 * the graphics card. create builds one disc per detail level and compiles the shader, and must
 * succeed before draw shows anything. The discs hold only offsets from 0 to 1; draw passes the
 * radius, height, colour, amplitude and time as uniforms, so changing them needs no new grid. Both
 * shader stages share one wave field, which keeps the shading in step with the moved vertices.
 */
#include "engine/render/SeaPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/ShaderCommon.h"

namespace engine::render {
namespace {

// Rings and segments of the grid at each sea detail level, coarse to fine.
constexpr int ringsAtDetail[3] = {56, 96, 160};
// Level 0 takes 57 * 96 = 5472 vertices and 56 * 96 * 6 = 32256 indices. Both arrays need one
// entry for each grid in grids_.
constexpr int segmentsAtDetail[3] = {96, 160, 256};
// Ring radii grow with this power of the ring index, so spacing is fine near the camera.
constexpr float ringSpacingPower = 2.6f;

// The wave field is shared by both stages: long swells move the vertices, short ripples only
// bend the normal in the fragment shader.
constexpr std::string_view wavesGlsl = R"(
uniform float waveAmplitude;
uniform float waveTime;
// xz: direction, z: wavelength (world units), w: share of the amplitude
const vec4 swells[5] = vec4[5](vec4(1.0, 0.35, 64.0, 1.0), vec4(0.65, 0.9, 33.0, 0.5),
                               vec4(-0.45, 1.0, 18.0, 0.28), vec4(0.95, -0.55, 10.5, 0.15),
                               vec4(-0.85, -0.3, 6.2, 0.08));
const vec4 ripples[4] = vec4[4](vec4(0.3, 1.0, 3.3, 0.05), vec4(-1.0, 0.4, 2.1, 0.035),
                                vec4(0.8, 0.7, 1.35, 0.022), vec4(-0.2, -1.0, 0.85, 0.014));
// x: height, yz: slope along x and z. Seen from further than some tens of wavelengths a wave
// is finer than a pixel and would only sparkle, so it fades out with the viewing distance.
vec3 wave(vec4 w, vec2 p, float phase, float viewDistance) {
    vec2 dir = normalize(w.xy);
    float k = 6.2831853 / w.z;
    float speed = sqrt(9.81 * k);
    float a = w.w * waveAmplitude * (1.0 - smoothstep(w.z * 6.0, w.z * 24.0, viewDistance));
    float angle = k * dot(dir, p) - speed * waveTime + phase;
    return vec3(a * sin(angle), a * k * cos(angle) * dir);
}
vec3 swellField(vec2 p, float viewDistance) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 5; ++i) sum += wave(swells[i], p, float(i) * 1.7, viewDistance);
    return sum;
}
vec3 rippleField(vec2 p, float viewDistance) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) sum += wave(ripples[i], p, float(i) * 2.3, viewDistance);
    return sum;
}
)";

// The grid moves with the camera, but the waves are computed from world x and z, so they stay in
// place while the camera travels. Each wave fades between 6 and 24 times its wavelength: the
// 64-unit swell starts to fade at a distance of 384 and is gone at 1536. An amplitude of zero
// gives a crest of 0 and avoids a division by zero.
constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec2 gridOffset;  // 0..1 of the grid's radius
uniform mat4 viewProjection;
uniform vec3 cameraPosition;
uniform float gridRadius;
uniform float seaHeight;
out vec3 worldPosition;
out float crest;
void main() {
    vec2 p = cameraPosition.xz + gridOffset * gridRadius;
    vec3 field = swellField(p, length(vec3(p.x, seaHeight, p.y) - cameraPosition));
    worldPosition = vec3(p.x, seaHeight + field.x, p.y);
    crest = waveAmplitude > 0.0 ? field.x / (waveAmplitude * 1.6) : 0.0;
    // Water ahead of the camera but nearer than its near plane lies on that plane instead of
    // being cut away, in front of everything: a near plane pushed far out (a scope's view) must
    // not open a hole in the sea. What lies behind that water is under it.
    vec4 clip = viewProjection * vec4(worldPosition, 1.0);
    if (clip.w > 0.0) clip.z = max(clip.z, -clip.w);
    gl_Position = clip;
}
)";

// The normal is computed again per pixel from swells and ripples, so it is finer than the grid.
// Reflection grows as the view gets flatter: fresnel is 0.02 looking straight down on the surface
// and 1 at a grazing angle, scaled by 0.85 when mixed. A reflected ray that points down is turned
// up, so it picks up sky. Water lightens towards the crests: a crest of 0 gives a lift of 0.5 and
// so a quarter of the lighter colour. Fog comes last, to cover the glint as well.
constexpr std::string_view fragmentSource = R"(
uniform vec3 cameraPosition;
uniform vec3 seaColour;
uniform vec3 ambientColour;
in vec3 worldPosition;
in float crest;
layout(location = 0) out vec4 fragColour;
void main() {
    vec3 toCamera = cameraPosition - worldPosition;
    float distance = length(toCamera);
    vec3 view = toCamera / max(distance, 1e-4);
    vec3 slope = swellField(worldPosition.xz, distance) + rippleField(worldPosition.xz, distance);
    vec3 normal = normalize(vec3(-slope.y, 1.0, -slope.z));

    float facing = max(dot(normal, view), 0.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
    vec3 reflected = reflect(-view, normal);
    reflected.y = abs(reflected.y);
    vec3 reflection = skyColour(reflected);

    vec3 deep = seaColour;
    vec3 light = seaColour * 1.9 + vec3(0.02, 0.10, 0.09);
    float lift = clamp(crest * 0.5 + 0.5, 0.0, 1.0);
    vec3 water = mix(deep, light, lift * lift);
    float diffuse = max(dot(normal, sunDirection), 0.0);
    water *= ambientColour * 1.2 + sunColour * diffuse * 0.45;

    vec3 colour = mix(water, reflection, fresnel * 0.85);
    float glint = pow(max(dot(reflected, sunDirection), 0.0), 220.0);
    colour += sunColour * glint * 0.8;
    colour = mix(colour, fogColour, fogAmount(distance));
    fragColour = vec4(colour, 1.0);
}
)";

}  // namespace

// Needs a current OpenGL context. The result tells only about the shader.
bool SeaPass::create() {
    for (size_t level = 0; level < grids_.size(); ++level)
        buildGrid(grids_[level], ringsAtDetail[level], segmentsAtDetail[level]);
    // The order of the parts matters, since GLSL needs a function declared before its use: the
    // wave, fog and sky functions come before the main that calls them.
    return program_.create("sea", {wavesGlsl, vertexSource}, {fogGlsl, skyGlsl, wavesGlsl, fragmentSource});
}

// Builds rings of vertices from the centre outwards and joins neighbouring rings with two
// triangles per segment.
void SeaPass::buildGrid(Grid& grid, int gridRings, int gridSegments) {
    std::vector<glm::vec2> offsets;
    offsets.reserve(static_cast<size_t>((gridRings + 1) * gridSegments));
    for (int ring = 0; ring <= gridRings; ++ring) {
        // Ring 0 has radius 0 and the last ring exactly 1. In between the power pulls rings
        // inwards: ring 28 of 56 lies at 0.5 to the power 2.6, about 0.165 of the radius and not
        // half.
        const float radius = std::pow(static_cast<float>(ring) / gridRings, ringSpacingPower);
        for (int seg = 0; seg < gridSegments; ++seg) {
            const float angle = static_cast<float>(seg) / gridSegments * 6.2831853f;
            offsets.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
        }
    }
    std::vector<std::uint32_t> triangles;
    triangles.reserve(static_cast<size_t>(gridRings * gridSegments * 6));
    const auto rings = static_cast<std::uint32_t>(gridRings);
    const auto segments = static_cast<std::uint32_t>(gridSegments);
    for (std::uint32_t ring = 0; ring < rings; ++ring) {
        for (std::uint32_t seg = 0; seg < segments; ++seg) {
            // The last segment joins back to vertex 0 of its ring, which closes the circle without
            // a doubled seam vertex.
            const std::uint32_t next = (seg + 1) % segments;
            // a and b lie on the inner ring, c and d straight outwards from them on the next. In
            // ring 0 a and b are the same point, so the first triangle has no area and the second
            // fills the wedge.
            const std::uint32_t a = ring * segments + seg;
            const std::uint32_t b = ring * segments + next;
            const std::uint32_t c = a + segments;
            const std::uint32_t d = b + segments;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    grid.indexCount = static_cast<GLsizei>(triangles.size());

    grid.vertexArray = makeGlVertexArray();
    grid.vertices = makeGlBuffer();
    grid.indices = makeGlBuffer();
    glBindVertexArray(grid.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, grid.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(offsets.size() * sizeof(glm::vec2)), offsets.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    // The vertex array remembers this binding, so it must be made while the array is bound; draw
    // then needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, grid.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// Sets the depth, blend and culling state it needs and does not restore it, so a pass drawn later
// must set its own.
void SeaPass::draw(const PassContext& context) {
    const SeaDesc& sea = context.frame.sea;
    if (!program_.isValid() || !sea.enabled) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Without culling the surface is drawn from both sides, also where a wave's back faces the
    // camera.
    glDisable(GL_CULL_FACE);
    program_.use();
    setSceneUniforms(program_, context);
    // Scales the unit disc so that its rim lies at the far plane's distance.
    program_.set("gridRadius", context.frame.camera.farPlane);
    program_.set("seaHeight", sea.height);
    program_.set("seaColour", sea.colour);
    program_.set("waveAmplitude", sea.waveAmplitude);
    program_.set("waveTime", sea.timeSeconds);
    // A level outside the range takes the nearest grid: -1 uses 0 and 7 uses 2.
    const Grid& grid = grids_[static_cast<size_t>(std::clamp(context.seaDetail, 0, 2))];
    glBindVertexArray(grid.vertexArray.id());
    glDrawElements(GL_TRIANGLES, grid.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::render
