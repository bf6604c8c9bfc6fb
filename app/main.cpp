#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CleanStop.h"
#include "app/DataFolder.h"
#include "app/DataFolderLock.h"
#include "app/HeadlessHost.h"
#include "app/Host.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/SaveNotice.h"
#include "app/Services.h"
#include "app/StartChoices.h"
#include "app/StopSignals.h"
#include "app/autopilot/Autopilot.h"
#include "app/desktop/DesktopHost.h"
#include "app/replay/Recording.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "settings/PlayerSettings.h"

namespace {

// Sends the log to the console (unless quiet) and to its file; returns the data folder. A run
// that saves nothing writes nothing to the data folder, its log included (--log-file still does).
std::filesystem::path startLog(const app::Options& options) {
    engine::log::setConsole(!options.quiet);
    engine::log::setConsoleDebug(options.verbose);
    std::filesystem::path dataFolder = app::resolveDataFolder(options.dataDir);
    if (!options.logFile.empty())
        engine::log::setFile(options.logFile);
    else if (!options.noSave)
        engine::log::setFile(dataFolder / "seaguard.log");
    engine::log::info(options.noSave ? "Seaguard starting; playing from the saves in " + dataFolder.string() +
                                           " and writing nothing there (--no-save)"
                                     : "Seaguard starting; saves in " + dataFolder.string());
    // A replay plays with the seed it was recorded with (said when it is read).
    if (!options.replay.empty()) return dataFolder;
    const std::string seed = std::to_string(options.seed);
    engine::log::info(
        "Random seed " + seed +
        (options.seedGiven ? "" : " (picked for this run; --seed " + seed + " plays it again)"));
    return dataFolder;
}

engine::WorldDesc worldDesc(const app::Options& options, const std::filesystem::path& dataFolder,
                            const std::optional<app::replay::Contents>& replayed) {
    engine::WorldDesc desc;
    desc.seed = options.seed;
    desc.contentDir = app::resolveContentFolder(options.contentDir);
    engine::log::info("Content from " + desc.contentDir.string());
    const std::filesystem::path save = dataFolder / "prefs.db";
    if (replayed) {
        desc.preferences = app::replay::saveCopy(dataFolder, replayed->header);
        engine::log::info("The replay plays on a copy of its starting save, " +
                          app::replay::saveCopyFile(dataFolder).string() + "; your own save is not touched");
    } else {
        desc.preferences =
            options.noSave ? engine::Preferences::openWithoutSaving(save) : engine::Preferences::open(save);
    }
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

// The autopilot the command line (or the replay) asks for; it drives the host's input (in a
// replay it only watches, since the input is shut to all but the replay, and gives the report).
std::unique_ptr<app::autopilot::Autopilot> createAutopilot(const app::Options& options) {
    if (options.autoplay.empty()) return nullptr;
    auto mode = options.autoplay == "idle"    ? app::autopilot::Mode::Idle
                : options.autoplay == "human" ? app::autopilot::Mode::Human
                                              : app::autopilot::Mode::Play;
    app::autopilot::Choices choices;
    choices.tripleReward = options.reward == "triple";
    choices.visitStore = options.visitStore;
    auto pilot = std::make_unique<app::autopilot::Autopilot>(mode, options.levels, choices, options.seed);
    engine::log::info("Autopilot (" + options.autoplay + ") will play " + std::to_string(options.levels) +
                      " level(s)");
    return pilot;
}

// The autopilot's account of the run, with whether its progress was saved.
app::autopilot::Report finalReport(const app::autopilot::Autopilot& pilot, const engine::Preferences& saved,
                                   bool allSaved) {
    app::autopilot::Report report = pilot.report();
    if (!allSaved) report.saveProblem = saved.saveProblem();
    report.failedSaves = saved.failedSaves();
    return report;
}

// Prints the autopilot's table and writes its report; a run that ended by itself without
// finishing a level, or where no control on the screen led on, fails.
int reportAutopilot(const app::autopilot::Report& report, const app::Options& options, int exitCode) {
    std::printf("%s", report.table().c_str());
    if (!options.report.empty() && !report.writeJson(options.report)) return app::kExitFailed;
    if (!report.failure.empty()) return app::kExitFailed;
    if (!report.levels.empty()) return exitCode;
    // A frame limit (a screenshot, a smoke run) may end the run mid-level on purpose.
    if (options.frames > 0) {
        engine::log::info("The run ended at its frame limit before the autopilot finished a level");
        return exitCode;
    }
    engine::log::error("The autopilot finished no level before the run ended");
    return app::kExitFailed;
}

// A stop signal ended the run: what was played is saved, and the stop counts as a clean quit; the
// autopilot's account of the run is given as at any other end.
int stopOnSignal(engine::World& world, const app::autopilot::Autopilot* pilot, const app::Options& options,
                 int signal, bool saved) {
    if (pilot) {
        const app::autopilot::Report report = finalReport(*pilot, world.preferences(), saved);
        std::printf("%s", report.table().c_str());
        if (!options.report.empty()) report.writeJson(options.report);
    }
    if (!world.preferences().isPersistent() && saved) {
        engine::log::info("Stopped by signal " + std::to_string(signal) + "; this run saves nothing");
        return app::kExitOk;
    }
    engine::log::info("Stopped by signal " + std::to_string(signal) +
                      (saved ? "; progress saved" : "; progress could not be saved"));
    return saved ? app::kExitOk : app::kExitNotSaved;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a stop signal from here on is a clean stop, however early it comes.
    app::installStopSignals();
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) return exitCode;

    const std::filesystem::path dataFolder = startLog(*options);
    // Held until the process ends, past the world's last save; a game that saves nothing needs none.
    std::optional<app::DataFolderLock> lock;
    if (!options->noSave) lock.emplace(dataFolder);
    if (lock && !mayUseDataFolder(*lock, dataFolder)) return app::kExitDataFolderInUse;
    app::registerAllComponents();
    std::optional<app::replay::Contents> replayed;
    if (!options->replay.empty()) {
        replayed = app::replay::load(*options, app::resolveContentFolder(options->contentDir), dataFolder);
        if (!replayed) return app::kExitFailed;
        // What a replay plays is not play to count.
        options->noAnalytics = true;
    }
    engine::World world(worldDesc(*options, dataFolder, replayed));
    engine::input::inputOf(world).setDebugKeys(options->debugKeys);
    const app::ServicesSession services(*options, dataFolder);
    app::selectGun(world, options->gun);
    app::startAtMission(world, options->mission);
    app::saveUpgrades(world, options->upgrades);
    // From here on the save holds what the first frame reads: the start a replay keeps.
    // A window keeps the session in memory too, for F9.
    std::unique_ptr<app::replay::Recorder> recorder =
        app::replay::Recorder::start(world, *options, app::remoteConfigFile(*options, dataFolder));
    std::optional<app::replay::Player> player;
    if (replayed) player.emplace(world, std::move(*replayed));
    // The saved volume and vibration switch hold from the first frame on.
    applySettings(world);
    if (options->showFps) showFrameRateForRun();
    app::showSaveNotice(world);
    // Loaded now, so that the first frame already runs it.
    if (!world.scenes().loadNow(options->scene)) return app::kExitFailed;

    std::unique_ptr<app::Host> host = createHost(world, *options, dataFolder);
    std::unique_ptr<app::autopilot::Autopilot> pilot = createAutopilot(*options);
    host->setBeforeFrame([&](engine::World& w, int64_t) {
        if (recorder) recorder->beforeFrame();
        const bool replaying = player && player->beforeFrame();
        if (pilot && !pilot->beforeFrame(w)) host->requestQuit();
        if (player && !replaying) host->requestQuit();
    });
    if (recorder) {
        host->setFrameSeconds([&](double seconds) { return recorder->frameSeconds(seconds); });
        host->setKeepReplay([&] { recorder->keep(dataFolder); });
    }
    if (player) {
        host->setFrameSeconds([&](double) { return player->frameSeconds(); });
        host->setReplayControls(!options->headless);
    }
    const int runCode = host->run(*options);
    if (recorder) recorder->finish();
    const bool saved = app::saveAtCleanStop(world.preferences());
    if (const int signal = app::stopSignal(); signal != 0)
        return stopOnSignal(world, pilot.get(), *options, signal, saved);
    const int code =
        pilot ? reportAutopilot(finalReport(*pilot, world.preferences(), saved), *options, runCode) : runCode;
    return code == app::kExitOk && !saved ? app::kExitNotSaved : code;
}
