/*
 * Owns the drawing passes and runs them in a fixed order over one frame. The constructor builds
 * each pass and notes whether all succeeded. render() clears the camera's part of the framebuffer,
 * computes the matrices once and hands the same context to the scene passes, then draws the canvas
 * last.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/BillboardPass.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/MeshPass.h"
#include "engine/render/SeaPass.h"
#include "engine/render/SkyPass.h"

namespace engine::render {

struct Renderer::Passes {
    SkyPass sky;
    SeaPass sea;
    MeshPass meshes;
    BillboardPass billboards;
    CanvasPass canvas;
};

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

void Renderer::render(const FrameDesc& frame, glm::ivec2 framebufferSize) {
    if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return;  // a minimised window
    // The viewport is given in fractions of the framebuffer: (0.5, 0, 0.5, 1) on 1280x720 gives
    // origin (640, 0) and extent 640x720.
    const glm::vec4 rect = glm::clamp(frame.camera.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::vec2 size(framebufferSize);
    const glm::ivec2 origin(static_cast<int>(std::lround(rect.x * size.x)),
                            static_cast<int>(std::lround(rect.y * size.y)));
    // At least one pixel each way, so the aspect ratio below never divides by zero.
    const glm::ivec2 extent(std::max(1, static_cast<int>(std::lround(rect.z * size.x))),
                            std::max(1, static_cast<int>(std::lround(rect.w * size.y))));

    glViewport(origin.x, origin.y, extent.x, extent.y);
    // glClear ignores the viewport but obeys the scissor, which keeps the clear inside the
    // camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(origin.x, origin.y, extent.x, extent.y);
    // glClear leaves depth untouched while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    const glm::vec4& clear = frame.camera.clearColour;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const PassContext context{
        frame,
        computeCameraMatrices(frame.camera, static_cast<float>(extent.x) / static_cast<float>(extent.y)),
        extent};
    passes_->sky.draw(context);
    passes_->sea.draw(context);
    passes_->meshes.draw(context);
    passes_->billboards.draw(context);
    // The canvas gets the whole framebuffer size, not the camera's extent.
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
    // Stored even when there is no error, so one that goes away and comes back is reported again.
    lastGlError_ = error;
}

}  // namespace engine::render
