#pragma once

#include <ctime>
#include <filesystem>
#include <glm/vec2.hpp>

#include "engine/render/FrameDesc.h"

namespace engine::render {
class Renderer;
}

namespace app {

// The name of a screenshot taken at a local time: "seaguard-20240131-184502.png".
std::filesystem::path screenshotName(const std::tm& localTime);

// A file in the folder for a screenshot taken now that does not overwrite an earlier one.
std::filesystem::path nextScreenshotFile(const std::filesystem::path& folder);

// Draws the frame into an offscreen framebuffer of that many pixels, whose pixels are always
// defined, and writes it as a PNG; logs where it went, or why it could not, and says which.
// The framebuffer bound for drawing afterwards is the window's.
bool saveFrameAsPng(engine::render::Renderer& renderer, const engine::render::FrameDesc& frame,
                    glm::ivec2 pixels, const std::filesystem::path& file);

}  // namespace app
