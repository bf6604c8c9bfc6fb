#include <cstdint>
#include <string_view>

#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzGame.h"

// An object template as a content author might leave it: parsed, created twice (the second
// time from what the first build read, as every later instance is), copied as the game copies
// objects, and run for a few frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareGame();
    std::string error;
    auto root = engine::content::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!root) return 0;
    engine::WorldDesc desc;
    desc.contentDir = SEAGUARD_FUZZ_CONTENT_DIR;
    engine::World world(std::move(desc));
    const engine::Template source{"Fuzzed", "fuzzed.json", std::move(*root)};
    engine::instantiate(source);
    if (engine::SceneObject* made = engine::instantiate(source)) engine::instantiate(*made);
    for (int frame = 0; frame < 3; ++frame) world.tick(1.0 / 60.0);
    return 0;
}
