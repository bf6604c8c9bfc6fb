#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/ParticleModules.h"

namespace engine {

// The timeline of one playing particle system: waits out the start delay, then counts the
// particles that the rate over time and the bursts ask for as the run's time passes, starting
// over at the end of each cycle when looping.
class ParticleEmissionClock {
public:
    // Back to the start of a run: the delay to wait again, every burst armed.
    void restart();
    // Moves the run on by seconds and says how many particles to emit for that stretch.
    int32_t advance(float seconds, const ParticleMainSettings& main,
                    const ParticleEmissionSettings& emission);
    // A run that does not loop has reached its duration: nothing more to emit.
    bool finished() const { return finished_; }
    // Seconds into the current cycle (after the start delay).
    float time() const { return time_; }

private:
    int32_t emitUntil(float end, float duration, const ParticleEmissionSettings& emission);

    float delayWaited_ = 0.0f;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;  // the fraction of a particle the rate has owed since the last one
    std::vector<int32_t> burstsFired_;
    bool finished_ = false;
};

}  // namespace engine
