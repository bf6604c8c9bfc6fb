#pragma once

#include <functional>
#include <optional>

#include "app/HeadlessHost.h"
#include "app/Registration.h"
#include "app/Services.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace app::test {

// What a headless run of the real game with the autopilot left behind.
struct AutopilotRun {
    autopilot::Report report;
    int levelNumber = 0;
};

// Plays the real game from the boot scene with the autopilot, as `seaguard --headless
// --autoplay` does, on in-memory preferences. Frames last 1/60 s unless frameSeconds says
// otherwise for each frame number (a window on a busy machine has uneven frames). watch, when
// given, looks at the world between every two frames; prepareSave, when given, writes the saved
// progress the game starts from (a level counter, the guns owned).
inline AutopilotRun runAutopilot(autopilot::Mode mode, int levels, std::optional<int> gun, uint64_t seed = 1,
                                 std::function<double(int64_t)> frameSeconds = nullptr,
                                 std::function<void(engine::World&)> watch = nullptr,
                                 autopilot::Choices choices = {},
                                 std::function<void(engine::Preferences&)> prepareSave = nullptr) {
    engine::log::setConsole(false);
    registerAllComponents();
    engine::WorldDesc desc;
    desc.seed = seed;
    engine::World world(std::move(desc));
    if (gun) world.preferences().setInt("SelectedVehicleId", *gun);
    if (prepareSave) prepareSave(world.preferences());
    // The game's own adverts: the demo network's cards, on the world's virtual clocks.
    Options services;
    services.noAnalytics = true;
    const ServicesSession session(services, std::filesystem::temp_directory_path());
    AutopilotRun run;
    if (!world.scenes().loadNow("Boot")) return run;
    autopilot::Autopilot pilot(mode, levels, choices, seed);
    // Long enough for every level to end well before it.
    const int64_t frames = static_cast<int64_t>(levels) * 60 * 60 * 12;
    if (frameSeconds) {
        for (int64_t frame = 0; frame < frames && pilot.beforeFrame(world); ++frame) {
            world.tick(frameSeconds(frame));
            if (watch) watch(world);
        }
    } else {
        HeadlessHost host(world);
        host.setBeforeFrame([&](engine::World& w, int64_t) {
            if (watch) watch(w);
            if (!pilot.beforeFrame(w)) host.requestQuit();
        });
        Options options;
        options.headless = true;
        options.frames = frames;
        host.run(options);
    }
    run.report = pilot.report();
    run.levelNumber = world.preferences().getInt("LevelNumber", 0);
    return run;
}

}  // namespace app::test
