#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/DataFolder.h"
#include "app/HeadlessHost.h"
#include "app/Registration.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "flow/GameController.h"

// The game as the executable starts it headless, with saves kept in memory: every component
// registered, the chosen gun and level saved as the store and earlier wins would leave them,
// and the boot scene loaded for the first frame. No console output in the measured loop.
// The content is read from contentDir.
inline std::unique_ptr<engine::World> startGameWith(const std::filesystem::path& contentDir, uint64_t seed,
                                                    int gun, int levelsWon = 0) {
    engine::log::setConsole(false);
    app::registerAllComponents();
    engine::WorldDesc desc;
    desc.seed = seed;
    desc.contentDir = contentDir;
    auto world = std::make_unique<engine::World>(std::move(desc));
    world->preferences().setInt("SelectedVehicleId", gun);
    if (levelsWon > 0) world->preferences().setInt("LevelNumber", levelsWon);
    world->scenes().loadNow("0");
    return world;
}

// The same with the content the game itself would find.
inline std::unique_ptr<engine::World> startGame(uint64_t seed, int gun, int levelsWon = 0) {
    return startGameWith(app::resolveContentFolder({}), seed, gun, levelsWon);
}

// True while a level is being played (not the home screen, a level end or a panel).
inline bool inGameplay(engine::World& world) {
    const GameController* controller = world.findFirst<GameController>();
    return controller != nullptr && controller->gameState == GameState::Gameplay;
}

// Lets the autopilot play headless frames until this many of them were in gameplay (or it
// has played its levels).
inline void playIntoLevel(engine::World& world, app::autopilot::Autopilot& pilot, int gameplayFrames) {
    int played = 0;
    while (played < gameplayFrames && pilot.beforeFrame(world)) {
        world.tick(app::HeadlessHost::kFrameSeconds);
        if (inGameplay(world)) ++played;
    }
}
