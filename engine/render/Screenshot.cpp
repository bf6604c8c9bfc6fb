/*
 * Reads the framebuffer back into an Image and writes an Image to a PNG file. readPixels keeps
 * OpenGL's order with the bottom row first, which pixel() also counts by, and savePng turns the
 * rows over just for the file. Failures are logged and come back as an empty Image or false.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::render {

glm::u8vec4 Image::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < size.x && y < size.y && "pixel outside the image");
    // Four bytes per pixel, row after row: in an image 4 wide, pixel (1, 2) starts at (2 * 4 + 1)
    // * 4 = 36. The casts come before the multiplication so that it is done in size_t.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

Image readPixels(glm::ivec2 size) {
    Image image;
    if (size.x <= 0 || size.y <= 0) {
        log::error("Cannot read pixels of an empty framebuffer (" + std::to_string(size.x) + "x" +
                   std::to_string(size.y) + ")");
        return image;
    }
    image.size = size;
    image.rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    // Rows are written without padding, to match the width * height * 4 bytes reserved above.
    // Afterwards the setting goes back to 4, OpenGL's initial value.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return image;
}

bool savePng(const Image& image, const std::filesystem::path& file) {
    if (image.size.x <= 0 || image.size.y <= 0 || image.rgba.empty()) {
        log::error("Cannot save an empty image to " + file.string());
        return false;
    }
    // Bytes in one row; rgba must hold size.y rows of this length, as readPixels makes it.
    const auto stride = static_cast<size_t>(image.size.x) * 4;
    std::vector<std::uint8_t> topFirst(image.rgba.size());
    for (size_t row = 0; row < static_cast<size_t>(image.size.y); ++row) {
        // Counts the source rows from the last one down: with a height of 3, rows 0, 1 and 2 of
        // the file come from rows 2, 1 and 0 of the image.
        const size_t from = (static_cast<size_t>(image.size.y) - 1 - row) * stride;
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(from), stride,
                    topFirst.begin() + static_cast<std::ptrdiff_t>(row * stride));
    }
    const int ok = stbi_write_png(file.string().c_str(), image.size.x, image.size.y, 4, topFirst.data(),
                                  static_cast<int>(stride));
    if (ok == 0) {
        log::error("Cannot write the screenshot " + file.string() +
                   ": check that its folder exists and is writable");
        return false;
    }
    log::info("Screenshot saved to " + file.string());
    return true;
}

}  // namespace engine::render
