#include "engine/media/Screen.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::media {

namespace {

struct ScreenState;

// The state last looked up and its world: the size is read many times a frame, and finding a
// world's system by type costs far more than the read. A state forgets itself here when it
// goes with its world, so a later world at the same address never sees it.
World* cachedWorld = nullptr;
ScreenState* cachedState = nullptr;

// The size lives with the world so that every new world (every test) starts from the default.
struct ScreenState : WorldSystem {
    glm::vec2 size{1920.0f, 1080.0f};
    ~ScreenState() override {
        if (cachedState != this) return;
        cachedState = nullptr;
        cachedWorld = nullptr;
    }
};

ScreenState& stateOf(World& world) {
    if (cachedWorld == &world) return *cachedState;
    cachedState = &world.system<ScreenState>();
    cachedWorld = &world;
    return *cachedState;
}

}  // namespace

glm::vec2 screenSize() { return stateOf(World::current()).size; }

void setScreenSize(glm::vec2 pixels) {
    const bool usable =
        std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.x >= 1.0f && pixels.y >= 1.0f;
    if (!usable) {
        log::warning("Screen size " + std::to_string(pixels.x) + " x " + std::to_string(pixels.y) +
                     " is not a drawable size: give at least 1 x 1 pixels; keeping the previous size");
        return;
    }
    stateOf(World::current()).size = pixels;
}

}  // namespace engine::media
