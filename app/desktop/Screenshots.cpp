/*
 * Picks names for screenshots from the local time and writes a drawn frame as a PNG. The frame
 * goes into a multisampled offscreen target, is resolved to one sample per pixel, read back and
 * saved, which needs a current OpenGL context. nextScreenshotFile only chooses a free name; the
 * folder is made when the frame is saved.
 */
#include "app/desktop/Screenshots.h"

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace app {
namespace {

// Samples per pixel of the screenshot, so its edges are as smooth as the window's.
constexpr int kScreenshotSamples = 4;

}  // namespace

std::filesystem::path screenshotName(const std::tm& localTime) {
    std::array<char, 64> text{};
    const size_t length = std::strftime(text.data(), text.size(), "seaguard-%Y%m%d-%H%M%S.png", &localTime);
    // strftime returns 0 when the text does not fit, and the buffer must not be used then.
    if (length == 0) return "seaguard.png";
    return std::string(text.data(), length);
}

std::filesystem::path nextScreenshotFile(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path name = screenshotName(local);
    std::filesystem::path file = folder / name;
    // With an error code exists does not throw; it returns false on an error, which ends the loop.
    // Taken names continue with "-2", then "-3".
    std::error_code ec;
    // Two screenshots within one second get a number.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = folder / (name.stem().string() + "-" + std::to_string(n) + name.extension().string());
    return file;
}

bool saveFrameAsPng(engine::render::Renderer& renderer, const engine::render::FrameDesc& frame,
                    glm::ivec2 pixels, const std::filesystem::path& file) {
    engine::render::RenderTarget target;
    if (!target.create(pixels, kScreenshotSamples)) {
        engine::log::error("No screenshot: an offscreen framebuffer of " + std::to_string(pixels.x) + "x" +
                           std::to_string(pixels.y) + " pixels cannot be made; try a smaller --size");
        // The failure path binds the window's framebuffer again too, so later drawing does not
        // depend on the outcome.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    target.bind();
    renderer.render(frame, pixels);
    // Multisampled pixels cannot be read directly, so resolving has to come before readPixels.
    target.resolve();
    const engine::render::Image image = engine::render::readPixels(pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::error_code ec;
    // A bare file name has no folder to make. An error here is not reported, since savePng then
    // fails and logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // savePng says where the file went, or why it could not be written.
    return engine::render::savePng(image, file);
}

}  // namespace app
