#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

// Every clip and the mixer run at this rate, in samples per second.
inline constexpr int kSampleRate = 48000;

// A short mono sound, ready to mix: samples in [-1, 1] at kSampleRate. Where nobody can hear
// it (no audio device) a clip is made silent: only its length, so that plays still end on time.
struct Clip {
    std::string name;
    std::vector<float> samples;
    // The length in samples of a silent clip (one made without its samples).
    std::size_t silentFrames = 0;
    // Set when the clip's end joins its start without a click, so it can loop.
    bool loopable = false;

    // Length of the clip in samples.
    std::size_t frames() const { return samples.empty() ? silentFrames : samples.size(); }
    // Length of the clip in seconds.
    double duration() const { return static_cast<double>(frames()) / kSampleRate; }
    // True for a clip with nothing to play (a missing or broken recipe).
    bool empty() const { return frames() == 0; }
    // True for a clip that has its length but no samples.
    bool silent() const { return samples.empty() && silentFrames > 0; }
};

// Clips are shared between the library that made them and the voices that play them.
using ClipRef = std::shared_ptr<const Clip>;

}  // namespace engine::audio
