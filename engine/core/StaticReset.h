#pragma once

#include <functional>

namespace engine {

// Class-level state of the game (single instances, notification lists, pacing counters)
// registers how to clear itself here, so that every new World starts clean. The running
// game never resets between scene loads; only a new World (a test, a new run) does.
class StaticReset {
public:
    explicit StaticReset(std::function<void()> reset);
    StaticReset(const StaticReset&) = delete;
    StaticReset& operator=(const StaticReset&) = delete;

    // Runs every registered reset, in registration order.
    static void resetAll();
};

}  // namespace engine
