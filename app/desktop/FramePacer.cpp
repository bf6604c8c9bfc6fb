#include "app/desktop/FramePacer.h"

namespace app {

FramePacer::Clock::duration FramePacer::waitAfterFrame(Clock::time_point now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        nextFrame_.reset();
        return Clock::duration::zero();
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
    if (!nextFrame_) nextFrame_ = now;
    *nextFrame_ += period;
    if (*nextFrame_ > now) return *nextFrame_ - now;
    // Late: the next frame starts at once; far behind, the schedule starts again from now
    // rather than running a burst of frames to catch up.
    if (now - *nextFrame_ > period) nextFrame_ = now;
    return Clock::duration::zero();
}

}  // namespace app
