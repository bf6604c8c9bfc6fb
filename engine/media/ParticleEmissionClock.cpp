/*
 * Turns elapsed time into a particle count. Each call to advance first uses up the start delay,
 * then cuts the remaining time at cycle ends and passes the pieces to emitUntil, which adds the
 * rate's share and the bursts that fall due. Fractions and burst tallies carry over between calls
 * until restart clears them.
 */
#include "engine/media/ParticleEmissionClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps a zero or negative duration from spinning the cycle loop.
constexpr float kShortestCycle = 0.01f;
// A frame never spans more cycles than this (the frame delta is clamped well below it).
constexpr int kMostCyclesPerFrame = 64;

}  // namespace

void ParticleEmissionClock::restart() {
    delayWaited_ = 0.0f;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    burstsFired_.clear();
    finished_ = false;
}

int32_t ParticleEmissionClock::advance(float seconds, const ParticleMainSettings& main,
                                       const ParticleEmissionSettings& emission) {
    // The negated test also turns away NaN.
    if (finished_ || !(seconds > 0.0f)) return 0;
    if (delayWaited_ < main.startDelay) {
        const float waiting = std::min(seconds, main.startDelay - delayWaited_);
        delayWaited_ += waiting;
        seconds -= waiting;
        if (seconds <= 0.0f) return 0;
    }
    const float duration = std::max(main.duration, kShortestCycle);
    int32_t count = 0;
    for (int cycle = 0; cycle < kMostCyclesPerFrame && seconds > 0.0f; ++cycle) {
        const float end = time_ + seconds;
        if (end < duration) {
            count += emitUntil(end, duration, emission);
            break;
        }
        count += emitUntil(duration, duration, emission);
        // With a duration of 5, time 4.9 and a step of 0.3, end is 5.2: 0.1 finishes this cycle
        // and 0.2 goes to the next.
        seconds = end - duration;
        if (!main.looping) {
            finished_ = true;
            break;
        }
        time_ = 0.0f;
        burstsFired_.clear();
    }
    return count;
}

int32_t ParticleEmissionClock::emitUntil(float end, float duration,
                                         const ParticleEmissionSettings& emission) {
    const float start = time_;
    time_ = end;
    if (!emission.enabled) return 0;
    int32_t count = 0;
    // At rate 10 and steps of 0.016 the carry grows by 0.16, so the seventh step reaches 1.12,
    // emits one and keeps 0.12.
    rateCarry_ += std::max(emission.rateOverTime, 0.0f) * (end - start);
    const float whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    count += static_cast<int32_t>(whole);

    // After a clear this refills the tallies with zeros, which arms every burst again.
    burstsFired_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& burst = emission.bursts[i];
        int32_t& fired = burstsFired_[i];
        const float interval = std::max(burst.interval, kShortestCycle);
        for (;;) {
            if (burst.cycles > 0 && fired >= burst.cycles) break;
            // The interval floor keeps this moment advancing, so a burst with cycles 0 still
            // reaches a break.
            const float at = burst.time + static_cast<float>(fired) * interval;
            // A burst is due once its moment has come, and only within the run.
            if (at > end || at >= duration) break;
            count += std::max(burst.count, 0);
            ++fired;
        }
    }
    return count;
}

}  // namespace engine
