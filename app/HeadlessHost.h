#pragma once

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// Runs the game without a window: fixed 1/60 s frames on virtual clocks, as fast as it can.
class HeadlessHost {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessHost(engine::World& world) : world_(world) {}
    // Runs frames until the frame limit; returns the process exit code.
    int run(const Options& options);

private:
    engine::World& world_;
};

}  // namespace app
