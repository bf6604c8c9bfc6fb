#pragma once

#include "app/Host.h"

namespace app {

// Runs the game without a window: fixed 1/60 s frames on virtual clocks, as fast as it can.
class HeadlessHost : public Host {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Nothing is drawn, so particle effects keep only their clocks from here on.
    explicit HeadlessHost(engine::World& world);
    // Runs frames until the frame limit; returns the process exit code.
    int run(const Options& options) override;
};

}  // namespace app
