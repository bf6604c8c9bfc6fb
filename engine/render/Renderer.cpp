#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/BillboardPass.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/Gl.h"
#include "engine/render/MeshPass.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SeaPass.h"
#include "engine/render/SkyPass.h"

namespace engine::render {

struct Renderer::Passes {
    SkyPass sky;
    SeaPass sea;
    MeshPass meshes;
    BillboardPass billboards;
    CanvasPass canvas;
    // The smaller picture of a scaled scene, made again when its size changes.
    RenderTarget scaledScene;
};

namespace {

// The scene scale the renderer honours: a quarter of the width at least, the full width at most.
constexpr float kLeastSceneScale = 0.25f;

}  // namespace

Renderer::Renderer(const RendererDesc& desc) : passes_(std::make_unique<Passes>()) {
    // Every pass is built even when an earlier one fails, so one bad shader costs one pass.
    const bool sky = passes_->sky.create();
    const bool sea = passes_->sea.create();
    const bool meshes = passes_->meshes.create();
    const bool billboards = passes_->billboards.create();
    const bool canvas = passes_->canvas.create(desc.fontFile);
    ready_ = sky && sea && meshes && billboards && canvas;
    if (!ready_) log::error("The renderer starts with some passes missing; see the errors above");
    glBindVertexArray(0);
}

// Defined here because unique_ptr needs the complete Passes type to delete it, and the header only
// declares it.
Renderer::~Renderer() = default;

bool Renderer::useScaledScene(glm::ivec2 size, int& target) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // FIXME: a multisampled framebuffer cannot take a stretched copy (OpenGL refuses to scale
    // into one), so there the scene is drawn at full size; drawing the smaller picture as a
    // textured quad would apply the render scale on multisampled windows too.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples > 0) return false;
    RenderTarget& scene = passes_->scaledScene;
    if (scene.size() != size && !scene.create(size)) {
        // Logged by the target; the scene is drawn at full size instead.
        scene = RenderTarget{};
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        return false;
    }
    scene.bind();
    return true;
}

void Renderer::render(const FrameDesc& frame, glm::ivec2 framebufferSize, const RenderQuality& quality) {
    if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return;  // a minimised window
    const glm::vec4 rect = glm::clamp(frame.camera.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::vec2 size(framebufferSize);
    const glm::ivec2 origin(static_cast<int>(std::lround(rect.x * size.x)),
                            static_cast<int>(std::lround(rect.y * size.y)));
    const glm::ivec2 extent(std::max(1, static_cast<int>(std::lround(rect.z * size.x))),
                            std::max(1, static_cast<int>(std::lround(rect.w * size.y))));

    const float scale =
        std::clamp(std::isfinite(quality.sceneScale) ? quality.sceneScale : 1.0f, kLeastSceneScale, 1.0f);
    const glm::ivec2 sceneExtent =
        scale < 1.0f ? glm::max(glm::ivec2(1), glm::ivec2(glm::round(glm::vec2(extent) * scale))) : extent;
    int target = 0;
    const bool scaled = sceneExtent != extent && useScaledScene(sceneExtent, target);
    const glm::ivec2 sceneOrigin = scaled ? glm::ivec2(0) : origin;
    const glm::ivec2 drawn = scaled ? sceneExtent : extent;

    glViewport(sceneOrigin.x, sceneOrigin.y, drawn.x, drawn.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(sceneOrigin.x, sceneOrigin.y, drawn.x, drawn.y);
    glDepthMask(GL_TRUE);
    const glm::vec4& clear = frame.camera.clearColour;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const PassContext context{
        frame,
        computeCameraMatrices(frame.camera, static_cast<float>(extent.x) / static_cast<float>(extent.y)),
        drawn, quality.seaDetail};
    passes_->sky.draw(context);
    passes_->sea.draw(context);
    passes_->meshes.draw(context);
    passes_->billboards.draw(context);
    if (scaled) {
        // Stretched over the viewport of the framebuffer that was bound, which takes the interface.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, sceneExtent.x, sceneExtent.y, origin.x, origin.y, origin.x + extent.x,
                          origin.y + extent.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    passes_->canvas.draw(frame.canvas, framebufferSize);
    glBindVertexArray(0);

    // Reported when it first appears, not every frame after.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR && error != lastGlError_) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        log::error(std::string("OpenGL error ") + code +
                   " while drawing a frame; the picture may be incomplete");
    }
    lastGlError_ = error;
}

}  // namespace engine::render
