// The browser build's entry: the page passes its address's query parameters as the command
// line (?autoplay=play&levels=3&seed=1 is --autoplay play --levels 3 --seed 1), and the game
// starts as the desktop build does, in the web host.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/CleanStop.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/SaveNotice.h"
#include "app/Services.h"
#include "app/StartChoices.h"
#include "app/autopilot/Autopilot.h"
#include "app/web/BrowserSave.h"
#include "app/web/WebHost.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "settings/PlayerSettings.h"

namespace {

// Where the page puts the save it restored from the browser's storage.
constexpr const char* kSaveFile = "/save/prefs.db";
constexpr const char* kContentFolder = "/content";

// Fixed 1/60 s frames per animation frame that the page's `steps` parameter asks for (0: real time).
EM_JS(int, pageStepsPerFrame, (), { return Module.seaguardPage ? (Module.seaguardPage.steps | 0) : 0; });
// Tells the page the game has ended (tests wait for it), with the exit code.
EM_JS(void, tellPageDone, (int code), {
    if (Module.seaguardPage && Module.seaguardPage.done) Module.seaguardPage.done(code);
});

// Everything one page's game is made of; it lives until the page goes.
struct PageGame {
    app::Options options;
    std::unique_ptr<app::web::BrowserSave> save;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<app::ServicesSession> services;
    std::unique_ptr<app::autopilot::Autopilot> pilot;
    std::unique_ptr<app::web::WebHost> host;
};

PageGame* game = nullptr;

std::unique_ptr<engine::World> createWorld(PageGame& g) {
    engine::WorldDesc desc;
    desc.seed = g.options.seed;
    desc.contentDir = kContentFolder;
    if (g.options.noSave) {
        engine::log::info("This page plays without saving (--no-save)");
        desc.preferences = engine::Preferences::openWithoutSaving(kSaveFile);
    } else {
        g.save = std::make_unique<app::web::BrowserSave>(kSaveFile);
        desc.preferences = engine::Preferences::open(kSaveFile);
    }
    return std::make_unique<engine::World>(std::move(desc));
}

void attachAutopilot(PageGame& g) {
    if (g.options.autoplay.empty()) return;
    const app::Options& o = g.options;
    auto mode = o.autoplay == "idle"    ? app::autopilot::Mode::Idle
                : o.autoplay == "human" ? app::autopilot::Mode::Human
                                        : app::autopilot::Mode::Play;
    app::autopilot::Choices choices;
    choices.tripleReward = o.reward == "triple";
    choices.visitStore = o.visitStore;
    g.pilot = std::make_unique<app::autopilot::Autopilot>(mode, o.levels, choices, o.seed);
    app::web::WebHost& host = *g.host;
    g.host->setBeforeFrame([&host, pilot = g.pilot.get()](engine::World& world, int64_t) {
        if (!pilot->beforeFrame(world)) host.requestQuit();
    });
    engine::log::info("Autopilot (" + o.autoplay + ") will play " + std::to_string(o.levels) + " level(s)");
}

// The autopilot's account goes to the console as one line, whatever file the report names:
// a page has no files to write to. It says whether the run's progress was saved.
int reportAutopilot(const PageGame& g, int64_t frames, bool saved) {
    app::autopilot::Report report = g.pilot->report();
    const engine::Preferences& preferences = g.world->preferences();
    if (!saved) report.saveProblem = preferences.saveProblem();
    report.failedSaves = preferences.failedSaves();
    std::printf("%s", report.table().c_str());
    if (!g.options.report.empty()) std::printf("Autopilot report: %s\n", report.json().c_str());
    std::fflush(stdout);
    if (!report.failure.empty()) return app::kExitFailed;
    if (!report.levels.empty() || frames >= g.options.frames) return app::kExitOk;
    engine::log::error("The autopilot finished no level before the run ended");
    return app::kExitFailed;
}

void whenDone(int64_t frames) {
    // Whatever the last frames changed is saved now (the browser is told in the same turn).
    const bool saved = app::saveAtCleanStop(game->world->preferences());
    if (game->save) game->save->storeChanges();
    const int code = game->pilot ? reportAutopilot(*game, frames, saved) : app::kExitOk;
    tellPageDone(code == app::kExitOk && !saved ? app::kExitNotSaved : code);
}

}  // namespace

int main(int argc, char** argv) {
    game = new PageGame();
    int exitCode = 0;
    auto options = app::parseOptions(argc, argv, exitCode);
    if (!options) {
        tellPageDone(exitCode);
        return exitCode;
    }
    game->options = *options;
    // A page has no data folder to keep an analytics log in.
    game->options.noAnalytics = true;
    engine::log::setConsole(!game->options.quiet);
    engine::log::info("Seaguard starting in the browser; saves in the browser's storage");
    app::registerAllComponents();
    game->world = createWorld(*game);
    engine::World& world = *game->world;
    engine::input::inputOf(world).setDebugKeys(game->options.debugKeys);
    game->services = std::make_unique<app::ServicesSession>(game->options, "/save");
    app::selectGun(world, game->options.gun);
    app::startAtMission(world, game->options.mission);
    applySettings(world);
    if (game->options.showFps) showFrameRateForRun();
    app::showSaveNotice(world);
    if (!world.scenes().loadNow(game->options.scene)) {
        tellPageDone(app::kExitFailed);
        return app::kExitFailed;
    }
    game->host = std::make_unique<app::web::WebHost>(world, game->save.get(), pageStepsPerFrame());
    attachAutopilot(*game);
    game->host->setWhenDone(whenDone);
    const int code = game->host->run(game->options);
    if (code != app::kExitOk) tellPageDone(code);
    return code;
}
