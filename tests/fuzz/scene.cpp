#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzGame.h"

// A scene file as a content author (or a damaged disk) might leave it: parsed, built into a
// world with every component of the game, built again from what the first build read (as a
// reload does), and run for a few frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareGame();
    std::string error;
    const auto document =
        engine::content::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!document || !engine::content::isSceneDocument(*document)) return 0;
    engine::WorldDesc desc;
    desc.contentDir = SEAGUARD_FUZZ_CONTENT_DIR;
    engine::World world(std::move(desc));
    std::shared_ptr<engine::content::BuildRecord> record;
    engine::content::buildScene(world, *document, "fuzzed.json", record);
    engine::content::buildScene(world, *document, "fuzzed.json", record);
    for (int frame = 0; frame < 3; ++frame) world.tick(1.0 / 60.0);
    return 0;
}
