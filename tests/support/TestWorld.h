#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::test {

// A headless world on virtual clocks with an in-memory preference store and a log capture,
// for tests that build the least scene that shows a behaviour.
class TestWorld {
public:
    explicit TestWorld(uint64_t seed = 1, std::filesystem::path contentDir = {});
    ~TestWorld();

    World& world() { return *world_; }
    log::Capture& log() { return capture_; }

    // Runs frames of dt seconds each (1/60 s by default).
    void step(int frames = 1, double dt = 1.0 / 60.0);
    // Runs frames until this many seconds of host time have passed.
    void advance(double seconds, double dt = 1.0 / 60.0);

    SceneObject& create(std::string name, Transform* parent = nullptr) {
        return world_->createObject(std::move(name), parent);
    }
    // Pointer input as the player gives it, in window pixels from the bottom left; each
    // takes effect at the start of the next frame.
    void press(glm::vec2 position);
    void drag(glm::vec2 position);
    void release();
    // Presses and releases at a position and runs the frame that reads both.
    void tap(glm::vec2 position);

    // Builds a scene from JSON text ({"objects": [...]}) as a scene load would.
    void buildScene(std::string_view json, std::string_view file = "fixture.json");

private:
    log::Capture capture_;
    std::unique_ptr<World> world_;
};

}  // namespace engine::test
