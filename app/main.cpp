#include <filesystem>
#include <memory>
#include <string>

#include "app/DataFolder.h"
#include "app/HeadlessHost.h"
#include "app/Host.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/desktop/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace {

// Sends the log to the console (unless quiet) and to its file; returns the data folder.
std::filesystem::path startLog(const app::Options& options) {
    engine::log::setConsole(!options.quiet);
    std::filesystem::path dataFolder = app::resolveDataFolder(options.dataDir);
    engine::log::setFile(options.logFile.empty() ? dataFolder / "seaguard.log" : options.logFile);
    engine::log::info("Seaguard starting; saves in " + dataFolder.string());
    return dataFolder;
}

engine::WorldDesc worldDesc(const app::Options& options, const std::filesystem::path& dataFolder) {
    engine::WorldDesc desc;
    desc.seed = options.seed;
    desc.contentDir = app::resolveContentFolder(options.contentDir);
    desc.preferences = engine::Preferences::open(dataFolder / "prefs.db");
    return desc;
}

// The host the command line asks for.
std::unique_ptr<app::Host> createHost(engine::World& world, const app::Options& options,
                                      const std::filesystem::path& dataFolder) {
    if (options.headless) return std::make_unique<app::HeadlessHost>(world);
    return std::make_unique<app::DesktopHost>(world, dataFolder);
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;

    const std::filesystem::path dataFolder = startLog(*options);
    app::registerAllComponents();
    engine::World world(worldDesc(*options, dataFolder));
    // Loaded now, so that the first frame already runs it.
    if (!world.scenes().loadNow(options->scene)) return app::kExitFailed;

    std::unique_ptr<app::Host> host = createHost(world, *options, dataFolder);
    return host->run(*options);
}
