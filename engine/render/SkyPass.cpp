/*
 * Paints the sky by turning each pixel back into a world direction and asking skyColour() for its
 * colour. create() has to succeed before draw() does anything, and draw() covers what the viewport
 * already holds, so it belongs before the scene's solid passes.
 */
#include "engine/render/SkyPass.h"

#include <glm/matrix.hpp>

#include "engine/render/ShaderCommon.h"

namespace engine::render {
namespace {

constexpr std::string_view vertexSource = R"(
out vec2 ndc;
void main() {
    // Three corners that cover the screen: (-1,-1), (3,-1), (-1,3).
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    ndc = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Each point is divided by its own w before the subtraction, which cancels the camera's position
// and leaves only the viewing direction.
constexpr std::string_view fragmentSource = R"(
uniform mat4 inverseViewProjection;
in vec2 ndc;
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 nearPoint = inverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = inverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    fragColour = vec4(skyColour(dir), 1.0);
}
)";

}  // namespace

bool SkyPass::create() {
    // The corners come from gl_VertexID, but the core profile still demands a bound vertex array
    // to draw.
    emptyVertexArray_ = makeGlVertexArray();
    return program_.create("sky", {vertexSource}, {skyGlsl, fragmentSource});
}

void SkyPass::draw(const PassContext& context) {
    if (!program_.isValid() || !context.frame.sky.enabled) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    setSceneUniforms(program_, context);
    program_.set("inverseViewProjection", glm::inverse(context.camera.viewProjection));
    glBindVertexArray(emptyVertexArray_.id());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Turned back on because a depth clear also obeys this mask.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render
