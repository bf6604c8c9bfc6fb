#pragma once

#include <chrono>
#include <optional>

namespace app {

// Spaces frames 1/targetFrameRate seconds apart by telling the host how long to sleep after
// each one. It keeps a schedule, so a frame that ran a little long is made up by a shorter wait;
// a frame that ran more than a whole period late starts a new schedule instead of a burst.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // How long to sleep after a frame that ended at `now`; zero when targetFrameRate is 0 or
    // less (vsync, or as fast as it can, sets the pace then).
    Clock::duration waitAfterFrame(Clock::time_point now, int targetFrameRate);

private:
    std::optional<Clock::time_point> nextFrame_;
};

}  // namespace app
