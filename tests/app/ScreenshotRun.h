#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <glm/vec4.hpp>
#include <string>

#include "app/Host.h"
#include "app/desktop/DesktopHost.h"
#include "engine/core/World.h"

namespace app {

// A screenshot run of the desktop host, as `seaguard --screenshot FILE --frames N --size WxH`:
// the exit code and the picture's file, in a folder of its own under the test's temporary one.
struct ScreenshotRun {
    int exitCode = kExitFailed;
    std::filesystem::path folder;
    std::filesystem::path file;
};

inline ScreenshotRun takeScreenshot(engine::World& world, const std::string& name, int64_t frames, int width,
                                    int height) {
    ScreenshotRun run;
    run.folder = std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    run.file = run.folder / (name + ".png");
    Options options;
    options.screenshot = run.file;
    options.frames = frames;
    options.windowWidth = width;
    options.windowHeight = height;
    DesktopHost host(world, run.folder);
    run.exitCode = host.run(options);
    return run;
}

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

inline bool isWhite(glm::ivec4 c) { return c.r > 210 && c.g > 210 && c.b > 210; }

// How many pixels of the block x0..x1, y0..y1 (ends excluded) are white.
inline int countWhite(const Picture& picture, int x0, int y0, int x1, int y1) {
    int white = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) white += isWhite(picture.at(x, y)) ? 1 : 0;
    return white;
}

// A colour as "r,g,b", for messages.
inline std::string describe(glm::ivec4 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace app
