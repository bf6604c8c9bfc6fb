#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine::render {

// RGBA pixels with rows from the bottom, as OpenGL and the canvas count them.
struct Image {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> rgba;

    // The pixel at x, y (from the bottom left); callers keep inside the size.
    glm::u8vec4 pixel(int x, int y) const;
};

// Reads the framebuffer bound for reading, from its bottom left; call before the swap.
Image readPixels(glm::ivec2 size);

// Writes a PNG with the top row first, as image viewers expect; logs and returns false on failure.
bool savePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine::render
