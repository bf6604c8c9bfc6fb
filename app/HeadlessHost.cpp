#include "app/HeadlessHost.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/media/ParticleSystem.h"

namespace app {

HeadlessHost::HeadlessHost(engine::World& world) : Host(world) {
    engine::ParticleSystem::setSimulated(false);
}

int HeadlessHost::run(const Options& options) {
    world_.clock().virtualFrames = true;
    if (options.frames <= 0) engine::log::info("Running headless until stopped (--frames N ends it)");
    for (int64_t frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        beforeFrame(frame);
        // The autopilot has played its levels, or the player confirmed quitting the game.
        if (quitRequested() || world_.quitRequested()) break;
        world_.tick(frameSeconds(kFrameSeconds));
        // A scene that cannot load leaves the game waiting for it for ever.
        if (!world_.scenes().loadError().empty()) {
            engine::log::error("Headless run stopped after " + std::to_string(world_.clock().frameCount) +
                               " frames: a scene could not be loaded");
            return kExitFailed;
        }
    }
    engine::log::info("Headless run ended after " + std::to_string(world_.clock().frameCount) + " frames, " +
                      std::to_string(world_.clock().time) + " s of game time");
    return kExitOk;
}

}  // namespace app
