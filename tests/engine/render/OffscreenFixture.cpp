/*
 * Opens one hidden window per suite, builds the renderer and target in its context, and lets each
 * test draw and read back through them.
 */
#include "OffscreenFixture.h"

#include "engine/core/Log.h"

namespace engine::render {

std::unique_ptr<Window> OffscreenFixture::window;
std::unique_ptr<Renderer> OffscreenFixture::renderer;
std::unique_ptr<RenderTarget> OffscreenFixture::target;
std::string OffscreenFixture::whyNoContext;

void OffscreenFixture::SetUpTestSuite() {
    WindowDesc desc;
    desc.offscreen = true;
    desc.size = frameSize;
    desc.vsync = false;
    WindowResult opened = Window::create(desc);
    if (!opened.window) {
        whyNoContext = opened.error;
        return;
    }
    window = std::move(opened.window);
    renderer = std::make_unique<Renderer>();
    target = std::make_unique<RenderTarget>();
    // The window stays set here, so SetUp fails the tests with this reason instead of skipping
    // them as it does without a context.
    if (!target->create(frameSize, 4)) whyNoContext = "the offscreen framebuffer cannot be made";
}

void OffscreenFixture::TearDownTestSuite() {
    // The window goes last because the target and the renderer hold OpenGL objects that need its
    // context to be released.
    target.reset();
    renderer.reset();
    window.reset();
}

void OffscreenFixture::SetUp() {
    if (!window) GTEST_SKIP() << "No OpenGL context for rendering tests: " << whyNoContext;
    ASSERT_TRUE(whyNoContext.empty()) << whyNoContext;
    ASSERT_TRUE(renderer->isReady()) << "some shader failed; the log above names it";
}

Image OffscreenFixture::renderFrame(const FrameDesc& frame, const RenderQuality& quality) {
    target->bind();
    renderer->render(frame, frameSize, quality);
    target->resolve();
    return readPixels(frameSize);
}

}  // namespace engine::render
