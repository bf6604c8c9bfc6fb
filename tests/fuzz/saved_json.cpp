#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/fuzz/FuzzGame.h"
#include "toolkit/EntityCurrencyInventory.h"
#include "toolkit/EntityLevelXP.h"
#include "toolkit/JsonTree.h"
#include "toolkit/SavedTree.h"

// The toolkit's saved JSON as a damaged disk or an older game might leave it: parsed with the
// toolkit's own cap, given to the modules that load saved trees, and read back through the
// database from the preferences.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepareGame();
    static engine::World world{engine::WorldDesc{}};
    static engine::SceneObject& holder = world.createObject("Saved");
    static EntityLevelXP& levels = holder.add<EntityLevelXP>();
    static EntityCurrencyInventory& currencies = holder.add<EntityCurrencyInventory>();

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (std::optional<JsonTree> tree = parseJsonTree(text, error)) {
        levels.DeserializeJSON(*tree);
        currencies.DeserializeJSON(*tree);
        (void)levels.SerializeJSON().dump();
    }
    world.preferences().setString("fuzz.levelxp", text);
    (void)readSavedTree("fuzz", "levelxp");
    return 0;
}
