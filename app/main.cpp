#include <memory>

#include "app/DataFolder.h"
#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace {

// Loads the first scene now, so that the first frame already runs it.
bool startScene(engine::World& world, const std::string& scene) { return world.scenes().loadNow(scene); }

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;

    engine::log::setConsole(!options->quiet);
    std::filesystem::path dataFolder = app::resolveDataFolder(options->dataDir);
    engine::log::setFile(options->logFile.empty() ? dataFolder / "seaguard.log" : options->logFile);
    engine::log::info("Seaguard starting; saves in " + dataFolder.string());

    app::registerAllComponents();
    engine::WorldDesc desc;
    desc.seed = options->seed;
    desc.contentDir = app::resolveContentFolder(options->contentDir);
    desc.preferences = engine::Preferences::open(dataFolder / "prefs.db");
    engine::World world(std::move(desc));

    if (!options->headless) {
        engine::log::error("The window is not built yet; run with --headless");
        return 2;
    }
    if (!startScene(world, options->scene)) return 1;
    return app::HeadlessHost(world).run(*options);
}
