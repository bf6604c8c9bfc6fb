/*
 * Drives an engine World for tests: pointer calls only feed the input, and their effect appears
 * when step, advance or tap ticks the world.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/input/Feed.h"

namespace engine::test {

TestWorld::TestWorld(uint64_t seed, std::filesystem::path contentDir) {
    log::setConsole(false);
    WorldDesc desc;
    desc.seed = seed;
    desc.contentDir = std::move(contentDir);
    world_ = std::make_unique<World>(std::move(desc));
}

TestWorld::~TestWorld() { world_.reset(); }

void TestWorld::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) world_->tick(dt);
}

void TestWorld::advance(double seconds, double dt) {
    // Summed frame times can end a hair below the target, which would cost a whole extra frame;
    // the small allowance prevents that.
    double target = world_->clock().realtime + seconds - 1e-9;
    while (world_->clock().realtime < target) world_->tick(dt);
}

void TestWorld::press(glm::vec2 position) { input::pressPointer(position); }
void TestWorld::drag(glm::vec2 position) { input::movePointer(position); }
void TestWorld::release() { input::releasePointer(); }

void TestWorld::tap(glm::vec2 position) {
    input::tap(position);
    step();
}

void TestWorld::buildScene(std::string_view json, std::string_view file) {
    std::string error;
    auto document = content::parse(json, error);
    // A failed assertion returns from this function alone, so the calling test carries on without
    // the scene.
    ASSERT_TRUE(document.has_value()) << error;
    content::buildScene(*world_, *document, std::string(file));
}

}  // namespace engine::test
