#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// Every clip and the mixer run at this rate, in samples per second.
inline constexpr int kSampleRate = 48000;

// A short mono sound, ready to mix: samples in [-1, 1] at kSampleRate.
struct Clip {
    std::string name;
    std::vector<float> samples;
    // Set when the clip's end joins its start without a click, so it can loop.
    bool loopable = false;

    // Length of the clip in seconds.
    double duration() const { return static_cast<double>(samples.size()) / kSampleRate; }
    // True for a clip with nothing to play (a missing or broken recipe).
    bool empty() const { return samples.empty(); }
};

// Clips are shared between the library that made them and the voices that play them.
using ClipRef = std::shared_ptr<const Clip>;

}  // namespace engine::audio
