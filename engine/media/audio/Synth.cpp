#include "engine/media/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::audio {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// An exponential decay ends at this fraction of full level (-60 dB) before it is pulled to 0.
constexpr double kDecayFloor = 0.001;
// Loudest sample a clip may hold: full scale.
constexpr double kPeakLimit = 1.0;
// Longest crossfade that joins a looping clip's end to its start, in seconds.
constexpr double kLoopJoinSeconds = 0.1;

// A small fixed-seed generator (xorshift32), so noise is the same on every machine and run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    // A uniform value in [-1, 1].
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// A sweep's value sample by sample over `steps` steps: a linear sweep adds one step a sample, an
// exponential one multiplies by one factor, so no sample raises to a power.
class SweepWalk {
public:
    SweepWalk(const Sweep& sweep, double steps)
        : linear_(sweep.curve == Curve::Linear),
          value_(sweep.from),
          step_(linear_ ? (sweep.to - sweep.from) / steps : std::pow(sweep.to / sweep.from, 1.0 / steps)) {}

    double value() const { return value_; }
    void next() { value_ = linear_ ? value_ + step_ : value_ * step_; }

private:
    bool linear_;
    double value_;
    double step_;
};

// Smooths the corner of a naive square or saw step, which would otherwise alias (PolyBLEP).
double stepCorrection(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(Wave wave, double phase, double step) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Square: {
            const double naive = phase < 0.5 ? 1.0 : -1.0;
            return naive + stepCorrection(phase, step) - stepCorrection(std::fmod(phase + 0.5, 1.0), step);
        }
        case Wave::Saw: return 2.0 * phase - 1.0 - stepCorrection(phase, step);
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::WhiteNoise:
        case Wave::BrownNoise: return 0.0;
    }
    return 0.0;
}

double envelopeLevel(const Envelope& envelope, double seconds) {
    if (seconds < envelope.attack) return seconds / envelope.attack;
    seconds -= envelope.attack;
    if (seconds < envelope.hold) return 1.0;
    seconds -= envelope.hold;
    if (seconds >= envelope.decay) return 0.0;
    const double progress = seconds / envelope.decay;
    if (envelope.curve == Curve::Linear) return 1.0 - progress;
    return (std::pow(kDecayFloor, progress) - kDecayFloor) / (1.0 - kDecayFloor);
}

// An envelope's level sample by sample: an exponential fall multiplies by one factor a sample
// instead of raising to a power.
class EnvelopeWalk {
public:
    explicit EnvelopeWalk(const Envelope& envelope)
        : envelope_(envelope), fallStep_(std::pow(kDecayFloor, 1.0 / (envelope.decay * kSampleRate))) {}

    double level(std::size_t frame) {
        const double seconds = static_cast<double>(frame) / kSampleRate;
        const double intoFall = seconds - envelope_.attack - envelope_.hold;
        if (intoFall < 0.0 || envelope_.curve == Curve::Linear) return envelopeLevel(envelope_, seconds);
        if (intoFall >= envelope_.decay) return 0.0;
        fall_ = falling_ ? fall_ * fallStep_ : std::pow(kDecayFloor, intoFall / envelope_.decay);
        falling_ = true;
        return (fall_ - kDecayFloor) / (1.0 - kDecayFloor);
    }

private:
    const Envelope& envelope_;
    double fallStep_;
    double fall_ = 1.0;
    bool falling_ = false;
};

// A two-stage one-pole low-pass filter: gentle, and stable at any cutoff.
class LowPass {
public:
    double process(double input, double cutoffHz) {
        // A steady cutoff (the usual case) works its coefficient out once.
        if (cutoffHz != cutoff_) {
            cutoff_ = cutoffHz;
            const double nyquistSafe = std::min(cutoffHz, 0.45 * kSampleRate);
            amount_ = 1.0 - std::exp(-kTwoPi * nyquistSafe / kSampleRate);
        }
        first_ += amount_ * (input - first_);
        second_ += amount_ * (first_ - second_);
        return second_;
    }

private:
    double cutoff_ = -1.0;
    double amount_ = 0.0;
    double first_ = 0.0;
    double second_ = 0.0;
};

void renderLayer(const Layer& layer, std::uint32_t seed, std::vector<double>& out) {
    const auto start = static_cast<std::size_t>(std::lround(layer.delay * kSampleRate));
    if (start >= out.size()) return;
    std::size_t length = out.size() - start;
    if (layer.envelope) {
        length =
            std::min(length, static_cast<std::size_t>(std::lround(layer.envelope->length() * kSampleRate)));
    }
    // Sweeps run over the layer's own length, so a sweep ends where the sound does.
    const double sweepFrames = static_cast<double>(std::max<std::size_t>(length, 2) - 1);

    Noise noise(seed);
    LowPass filter;
    SweepWalk pitch(layer.pitch, sweepFrames);
    SweepWalk cutoff(layer.lowpass.value_or(Sweep{}), sweepFrames);
    std::optional<EnvelopeWalk> envelope;
    if (layer.envelope) envelope.emplace(*layer.envelope);
    double phase = 0.0;
    double brown = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        double sample = 0.0;
        if (layer.wave == Wave::WhiteNoise) {
            sample = noise.next();
        } else if (layer.wave == Wave::BrownNoise) {
            // A leaky sum of white noise; the scale brings it near full level.
            brown = (brown + 0.02 * noise.next()) / 1.02;
            sample = 3.5 * brown;
        } else {
            const double step = pitch.value() / kSampleRate;
            sample = oscillator(layer.wave, phase, step);
            phase = std::fmod(phase + step, 1.0);
        }
        if (layer.lowpass) sample = filter.process(sample, cutoff.value());
        const double level = envelope ? envelope->level(i) : 1.0;
        out[start + i] += sample * level * layer.gain;
        pitch.next();
        cutoff.next();
    }
}

// Crossfades the sound past the clip's end into its start, so the last sample leads into the first.
void joinLoop(std::vector<double>& rendered, std::size_t frames) {
    const std::size_t join = rendered.size() - frames;
    for (std::size_t i = 0; i < join; ++i) {
        const double in = static_cast<double>(i) / static_cast<double>(join);
        rendered[i] = rendered[i] * in + rendered[frames + i] * (1.0 - in);
    }
    rendered.resize(frames);
}

}  // namespace

namespace {

// Samples of the clip the recipe makes; 0 when it makes nothing.
std::size_t framesOf(const Recipe& recipe) {
    if (recipe.layers.empty()) return 0;
    return static_cast<std::size_t>(std::lround(recipe.duration * kSampleRate));
}

}  // namespace

Clip measure(const Recipe& recipe) {
    Clip clip;
    clip.name = recipe.name;
    clip.loopable = recipe.loop;
    clip.silentFrames = framesOf(recipe);
    return clip;
}

Clip synthesize(const Recipe& recipe) {
    Clip clip;
    clip.name = recipe.name;
    clip.loopable = recipe.loop;
    const std::size_t frames = framesOf(recipe);
    if (frames == 0) return clip;

    std::size_t join = 0;
    if (recipe.loop) join = std::min(frames / 2, static_cast<std::size_t>(kLoopJoinSeconds * kSampleRate));
    std::vector<double> rendered(frames + join, 0.0);
    for (std::size_t index = 0; index < recipe.layers.size(); ++index) {
        // The seed depends only on the layer's place, so two noise layers differ but every run agrees.
        renderLayer(recipe.layers[index], 0x5EA6A4Du + 7919u * static_cast<std::uint32_t>(index), rendered);
    }
    if (join > 0) joinLoop(rendered, frames);

    double peak = 0.0;
    for (double& sample : rendered) {
        sample *= recipe.gain;
        peak = std::max(peak, std::abs(sample));
    }
    double scale = 1.0;
    if (peak > kPeakLimit) {
        scale = kPeakLimit / peak;
        std::ostringstream message;
        message << recipe.origin << ": /gain: the layers peak at " << peak
                << " of full scale; lowered to fit. Lower the gains to keep the sound as written";
        log::warning(message.str());
    }
    clip.samples.reserve(rendered.size());
    for (double sample : rendered) clip.samples.push_back(static_cast<float>(sample * scale));
    return clip;
}

}  // namespace engine::audio
