#pragma once

#include <cstdint>
#include <memory>

#include "app/DataFolder.h"
#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

// The game as the executable starts it headless, with saves kept in memory: every component
// registered, the chosen gun and level saved as the store and earlier wins would leave them,
// and the boot scene loaded for the first frame. No console output in the measured loop.
inline std::unique_ptr<engine::World> startGame(uint64_t seed, int gun, int levelsWon = 0) {
    engine::log::setConsole(false);
    app::registerAllComponents();
    engine::WorldDesc desc;
    desc.seed = seed;
    desc.contentDir = app::resolveContentFolder({});
    auto world = std::make_unique<engine::World>(std::move(desc));
    world->preferences().setInt("SelectedVehicleId", gun);
    if (levelsWon > 0) world->preferences().setInt("LevelNumber", levelsWon);
    world->scenes().loadNow("0");
    return world;
}
