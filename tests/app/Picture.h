#pragma once

#include <stb_image.h>

#include <filesystem>
#include <glm/vec4.hpp>

namespace app {

// A PNG read back, addressed like the game's screen: pixels from the bottom left.
struct Picture {
    int width = 0;
    int height = 0;
    stbi_uc* rgba = nullptr;

    explicit Picture(const std::filesystem::path& file) {
        int channels = 0;
        rgba = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    }
    ~Picture() { stbi_image_free(rgba); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    glm::ivec4 at(int x, int y) const {
        const stbi_uc* p = rgba + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

}  // namespace app
