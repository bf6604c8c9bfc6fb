#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/render/FontAtlas.h"
#include "engine/render/FrameDesc.h"
#include "engine/render/RenderQuality.h"

namespace engine::render {

struct RendererDesc {
    std::filesystem::path fontFile = defaultFontPath;
};

// Draws FrameDescs with OpenGL: sky, sea, lit meshes, particles and lines, then the canvas.
// Create it with the window's context current and destroy it before the context.
class Renderer {
public:
    // Builds every shader, mesh and the text atlas; what fails is logged and its pass skipped.
    explicit Renderer(const RendererDesc& desc = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // True when every pass and the font are ready.
    bool isReady() const { return ready_; }

    // Draws one frame into the bound framebuffer, which is framebufferSize pixels. Below a
    // scene scale of 1 the scene is drawn into a smaller picture of its own and stretched over
    // the camera's viewport; the interface is drawn at full size on top.
    void render(const FrameDesc& frame, glm::ivec2 framebufferSize, const RenderQuality& quality = {});

private:
    // Binds the smaller picture of a scaled scene (made when its size changes); target is the
    // framebuffer that was bound. False, with the old binding kept, when it cannot be made.
    bool useScaledScene(glm::ivec2 size, int& target);

    struct Passes;
    std::unique_ptr<Passes> passes_;
    bool ready_ = false;
    unsigned lastGlError_ = 0;
};

}  // namespace engine::render
