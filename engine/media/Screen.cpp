#include "engine/media/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::media {

namespace {

// The size lives with the world so that every new world (every test) starts from the default.
struct ScreenState : WorldSystem {
    glm::vec2 size{1920.0f, 1080.0f};
};

}  // namespace

glm::vec2 screenSize() { return World::current().system<ScreenState>().size; }

void setScreenSize(glm::vec2 pixels) {
    const bool usable =
        std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x >= 1.0f && pixels.y >= 1.0f;
    if (!usable) {
        log::warning("Screen size " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) +
                     " is not a drawable size: give at least 1 x 1 pixels; keeping the previous size");
        return;
    }
    World::current().system<ScreenState>().size = pixels;
}

}  // namespace engine::media
