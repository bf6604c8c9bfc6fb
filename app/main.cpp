#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DataFolder.h"
#include "app/DataFolderLock.h"
#include "app/HeadlessHost.h"
#include "app/Host.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/Services.h"
#include "app/StartChoices.h"
#include "app/StopSignals.h"
#include "app/autopilot/Autopilot.h"
#include "app/desktop/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "settings/PlayerSettings.h"

namespace {

// Sends the log to the console (unless quiet) and to its file; returns the data folder.
std::filesystem::path startLog(const app::Options& options) {
    engine::log::setConsole(!options.quiet);
    engine::log::setConsoleDebug(options.verbose);
    std::filesystem::path dataFolder = app::resolveDataFolder(options.dataDir);
    engine::log::setFile(options.logFile.empty() ? dataFolder / "seaguard.log" : options.logFile);
    engine::log::info("Seaguard starting; saves in " + dataFolder.string());
    const std::string seed = std::to_string(options.seed);
    engine::log::info(
        "Random seed " + seed +
        (options.seedGiven ? "" : " (picked for this run; --seed " + seed + " plays it again)"));
    return dataFolder;
}

engine::WorldDesc worldDesc(const app::Options& options, const std::filesystem::path& dataFolder) {
    engine::WorldDesc desc;
    desc.seed = options.seed;
    desc.contentDir = app::resolveContentFolder(options.contentDir);
    engine::log::info("Content from " + desc.contentDir.string());
    const std::filesystem::path save = dataFolder / "prefs.db";
    desc.preferences =
        options.noSave ? engine::Preferences::openWithoutSaving(save) : engine::Preferences::open(save);
    return desc;
}

// Whether this game may go on with the data folder: a second game writing the same save would
// make progress go backwards.
bool mayUseDataFolder(const app::DataFolderLock& lock, const std::filesystem::path& dataFolder) {
    if (lock.isHeld()) return true;
    if (!lock.isInUse()) {
        engine::log::warning("WARNING: the data folder " + dataFolder.string() + " cannot be locked (" +
                             lock.reason() + "); another game started on it would not be stopped");
        return true;
    }
    engine::log::error("The data folder " + dataFolder.string() + " is " + lock.reason() +
                       ": close that game first, or start this one with --no-save to play without saving");
    return false;
}

// The host the command line asks for.
std::unique_ptr<app::Host> createHost(engine::World& world, const app::Options& options,
                                      const std::filesystem::path& dataFolder) {
    if (options.headless) return std::make_unique<app::HeadlessHost>(world);
    return std::make_unique<app::DesktopHost>(world, dataFolder);
}

// Lets the autopilot drive the host's input; returns it so its report outlives the run.
std::unique_ptr<app::autopilot::Autopilot> attachAutopilot(app::Host& host, const app::Options& options) {
    if (options.autoplay.empty()) return nullptr;
    auto mode = options.autoplay == "idle"    ? app::autopilot::Mode::Idle
                : options.autoplay == "human" ? app::autopilot::Mode::Human
                                              : app::autopilot::Mode::Play;
    app::autopilot::Choices choices;
    choices.tripleReward = options.reward == "triple";
    choices.visitStore = options.visitStore;
    auto pilot = std::make_unique<app::autopilot::Autopilot>(mode, options.levels, choices, options.seed);
    host.setBeforeFrame([&host, pilot = pilot.get()](engine::World& world, int64_t) {
        if (!pilot->beforeFrame(world)) host.requestQuit();
    });
    engine::log::info("Autopilot (" + options.autoplay + ") will play " + std::to_string(options.levels) +
                      " level(s)");
    return pilot;
}

// Prints the autopilot's table and writes its report; a run that ended by itself without
// finishing a level, or where no control on the screen led on, fails.
int reportAutopilot(const app::autopilot::Autopilot& pilot, const app::Options& options, int exitCode) {
    std::printf("%s", pilot.report().table().c_str());
    if (!options.report.empty() && !pilot.report().writeJson(options.report)) return app::kExitFailed;
    if (!pilot.report().failure.empty()) return app::kExitFailed;
    if (!pilot.report().levels.empty()) return exitCode;
    // A frame limit (a screenshot, a smoke run) may end the run mid-level on purpose.
    if (options.frames > 0) {
        engine::log::info("The run ended at its frame limit before the autopilot finished a level");
        return exitCode;
    }
    engine::log::error("The autopilot finished no level before the run ended");
    return app::kExitFailed;
}

// A stop signal ended the run: what was played is saved, and the stop counts as a clean quit.
int stopOnSignal(engine::World& world, const app::autopilot::Autopilot* pilot, int signal) {
    if (pilot) std::printf("%s", pilot->report().table().c_str());
    engine::Preferences& preferences = world.preferences();
    if (!preferences.isPersistent()) {
        engine::log::info("Stopped by signal " + std::to_string(signal) + "; this run saves nothing");
        return app::kExitOk;
    }
    const bool saved = preferences.save();
    engine::log::info("Stopped by signal " + std::to_string(signal) +
                      (saved ? "; progress saved" : "; progress could not be saved"));
    return saved ? app::kExitOk : app::kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;

    app::installStopSignals();
    const std::filesystem::path dataFolder = startLog(*options);
    // Held until the process ends, past the world's last save; a game that saves nothing needs none.
    std::optional<app::DataFolderLock> lock;
    if (!options->noSave) lock.emplace(dataFolder);
    if (lock && !mayUseDataFolder(*lock, dataFolder)) return app::kExitDataFolderInUse;
    app::registerAllComponents();
    engine::World world(worldDesc(*options, dataFolder));
    engine::input::inputOf(world).setDebugKeys(options->debugKeys);
    const app::ServicesSession services(*options, dataFolder);
    app::selectGun(world, options->gun);
    app::startAtMission(world, options->mission);
    // The saved volume and vibration switch hold from the first frame on.
    applySettings(world);
    if (options->showFps) showFrameRateForRun();
    // Loaded now, so that the first frame already runs it.
    if (!world.scenes().loadNow(options->scene)) return app::kExitFailed;

    std::unique_ptr<app::Host> host = createHost(world, *options, dataFolder);
    std::unique_ptr<app::autopilot::Autopilot> pilot = attachAutopilot(*host, *options);
    const int runCode = host->run(*options);
    if (const int signal = app::stopSignal(); signal != 0) return stopOnSignal(world, pilot.get(), signal);
    return pilot ? reportAutopilot(*pilot, *options, runCode) : runCode;
}
