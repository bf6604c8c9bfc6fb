/*
 * Checks the sound synthesiser by measuring its clips rather than comparing them with stored
 * recordings. A recipe comes from a shipped JSON file or a short JSON text, is parsed, and is
 * turned into a clip. The helpers at the top then reduce the clip's samples to one number: peak,
 * loudness, mean step between neighbours, or count of upward zero crossings. Times in seconds
 * become sample indexes through kSampleRate. Tests that look at warnings start the log capture
 * before the synthesis, since the messages arise during it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/audio/Synth.h"
#include "tests/engine/media/audio/AudioContent.h"

namespace engine::audio {
namespace {

// The end is clamped to the clip, so the default covers all of it. An empty range gives 0.0, which
// a check for silence would accept, so begin must lie inside the clip.
double peakOf(const std::vector<float>& samples, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
    end = std::min(end, samples.size());
    double peak = 0.0;
    for (std::size_t i = begin; i < end; ++i)
        peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
    return peak;
}

double rmsOf(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float sample : samples) sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Average jump between neighbouring samples: small for dull sounds, large for bright ones. It
// needs at least two samples, because it divides by the number of gaps between them.
double meanStep(const std::vector<float>& samples) {
    double sum = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) sum += std::abs(samples[i] - samples[i - 1]);
    return sum / static_cast<double>(samples.size() - 1);
}

// Counts cycles by steps from below zero to zero or above. A wave that starts at exactly 0 gets no
// count for its first sample, so results can be off by one at the ends of the window.
std::size_t upwardCrossings(const std::vector<float>& samples, double fromSeconds, double toSeconds) {
    const auto begin = static_cast<std::size_t>(fromSeconds * kSampleRate);
    const auto end = std::min(samples.size(), static_cast<std::size_t>(toSeconds * kSampleRate));
    std::size_t count = 0;
    for (std::size_t i = begin + 1; i < end; ++i) count += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return count;
}

// The label test.json given here is what warnings about the recipe start with.
Clip synthesizeText(const std::string& text) { return synthesize(parseRecipe(text, "test", "test.json")); }

struct ShippedSound {
    const char* name;
    double seconds;
    bool loop;
};

TEST(Synth, ShippedRecipesMakeAudibleClipsOfTheirLength) {
    const ShippedSound sounds[] = {
        {"shot_sniper", 1.4, false},
        {"shot_machinegun", 0.28, false},
        {"rocket_launch", 1.7, false},
        {"blast", 2.4, false},
        {"click", 0.05, false},
        {"coin", 0.5, false},
        {"reload", 0.5, false},
        {"plane_engine", 2.0, true},
        {"alarm", 2.2, false},
        // The music: one theme and three layers of one length, so the layers loop in step.
        {"music_menu", 8.0, true},
        {"music_mission_base", 16.0, true},
        {"music_mission_action", 16.0, true},
        {"music_mission_tension", 16.0, true},
    };
    for (const ShippedSound& sound : sounds) {
        SCOPED_TRACE(sound.name);
        log::Capture capture;
        const Clip clip =
            synthesize(loadRecipe(testing::audioContentFolder() / (std::string(sound.name) + ".json")));
        // Any line logged while loading or synthesising fails the sound, so a shipped recipe that
        // sets off the loudness warning does not pass.
        for (const log::Line& line : capture.lines()) ADD_FAILURE() << line.text;
        EXPECT_EQ(clip.name, sound.name);
        EXPECT_EQ(clip.loopable, sound.loop);
        EXPECT_NEAR(clip.duration(), sound.seconds, 1.0 / kSampleRate);
        EXPECT_GT(rmsOf(clip.samples), 0.01);
        EXPECT_GT(peakOf(clip.samples), 0.1);
        EXPECT_LE(peakOf(clip.samples), 1.0);
    }
}

TEST(Synth, ASilentClipHasTheLengthAndLoopOfTheSoundedOne) {
    // Includes the edge cases: a duration below one sample at any rate under 100 kHz, and a recipe
    // with no layers.
    const char* const recipes[] = {
        R"({"duration": 0.5, "layers": [{"source": {"wave": "sine", "from": 440}}]})",
        R"({"duration": 1.0, "loop": true, "layers": [{"source": {"wave": "white"}}]})",
        R"({"duration": 0.00001, "layers": [{"source": {"wave": "sine", "from": 440}}]})",
        R"({"duration": 0.5, "layers": []})",
    };
    for (const char* text : recipes) {
        SCOPED_TRACE(text);
        const Recipe recipe = parseRecipe(text, "test", "test.json");
        const Clip sounded = synthesize(recipe);
        const Clip silent = measure(recipe);
        // A measured clip holds no samples yet still reports its frames, so frames() and empty()
        // cannot be worked out from the vector alone.
        EXPECT_TRUE(silent.samples.empty());
        EXPECT_EQ(silent.frames(), sounded.frames());
        EXPECT_EQ(silent.empty(), sounded.empty());
        EXPECT_EQ(silent.loopable, sounded.loopable);
        EXPECT_EQ(silent.name, sounded.name);
    }
}

TEST(Synth, SameRecipeGivesSameSamples) {
    const Recipe recipe = loadRecipe(testing::audioContentFolder() / "blast.json");
    // The floats are compared exactly, so random state carried over from the first call into the
    // second would show.
    EXPECT_EQ(synthesize(recipe).samples, synthesize(recipe).samples);
}

TEST(Synth, PitchFollowsItsSweep) {
    const Clip steady =
        synthesizeText(R"({"duration": 1, "layers": [{"source": {"wave": "sine", "from": 1000}}]})");
    EXPECT_NEAR(static_cast<double>(upwardCrossings(steady.samples, 0.0, 1.0)), 1000.0, 2.0);

    const Clip rising = synthesizeText(
        R"({"duration": 1, "layers": [{"source": {"wave": "square", "from": 200, "to": 800, "curve": "linear"}}]})");
    // The pitch is 200 + 600t Hz. Over the first tenth of a second that makes 20 + 3 = 23 cycles,
    // and over the last tenth 20 + 57 = 77.
    EXPECT_NEAR(static_cast<double>(upwardCrossings(rising.samples, 0.0, 0.1)), 23.0, 2.0);
    EXPECT_NEAR(static_cast<double>(upwardCrossings(rising.samples, 0.9, 1.0)), 77.0, 2.0);
}

TEST(Synth, EnvelopeShapesTheLayerInTime) {
    const Clip clip = synthesizeText(R"({"duration": 0.5, "layers": [{
        "source": {"wave": "sine", "from": 500},
        "envelope": {"attack": 0.1, "hold": 0.1, "decay": 0.1, "curve": "linear"}}]})");
    const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); };
    // The linear attack reaches 0.01 / 0.1 = 0.1 of full level by the end of this window.
    EXPECT_LT(peakOf(clip.samples, 0, at(0.01)), 0.11);
    EXPECT_GT(peakOf(clip.samples, at(0.1), at(0.2)), 0.97);
    // Decay runs from 0.2 s to 0.3 s, so the loudest point is near the window's start: 1 - 0.04 /
    // 0.1 = 0.6.
    EXPECT_NEAR(peakOf(clip.samples, at(0.24), at(0.26)), 0.6, 0.05);
    // Starts 1 ms after the envelope ends, where the samples must be exactly zero.
    EXPECT_EQ(peakOf(clip.samples, at(0.301), clip.samples.size()), 0.0);
}

TEST(Synth, ExponentialSweepsAndFallsFollowTheirCurves) {
    const Clip clip = synthesizeText(R"({"duration": 1, "layers": [{
        "source": {"wave": "sine", "from": 100, "to": 1600},
        "envelope": {"attack": 0, "hold": 0, "decay": 1}}]})");
    // 100 * 16^t Hz crosses zero upwards (1600 - 100) / ln 16 times in all, 40 of them in the
    // tenth around the middle.
    EXPECT_NEAR(static_cast<double>(upwardCrossings(clip.samples, 0.45, 0.55)), 40.1, 2.0);
    EXPECT_NEAR(static_cast<double>(upwardCrossings(clip.samples, 0.0, 1.0)), 541.0, 3.0);
    // The fall is 0.001^t, pulled to 0 at its end: 0.0306 halfway.
    const auto at = [](double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); };
    EXPECT_NEAR(peakOf(clip.samples, at(0.495), at(0.505)), 0.0306, 0.002);
    // The peak comes from the early edge of the window, where the fall is still about 0.518, hence
    // the wider tolerance.
    EXPECT_NEAR(peakOf(clip.samples, at(0.095), at(0.105)), 0.5005, 0.02);
}

TEST(Synth, LowPassTakesTheEdgeOffNoise) {
    const Clip bright = synthesizeText(R"({"duration": 0.5, "layers": [{"source": {"wave": "white"}}]})");
    const Clip dull = synthesizeText(
        R"({"duration": 0.5, "layers": [{"source": {"wave": "white"}, "lowpass": {"from": 200}, "gain": 4}]})");
    EXPECT_LT(meanStep(dull.samples), 0.1 * meanStep(bright.samples));
}

TEST(Synth, LayersTooLoudTogetherAreLoweredWithAWarning) {
    log::Capture capture;
    const Clip clip = synthesizeText(R"({"duration": 0.2, "layers": [
        {"source": {"wave": "square", "from": 100}}, {"source": {"wave": "square", "from": 100}}]})");
    // Two equal square waves in step add up to about twice the level of one, beyond the limit of
    // 1.0. The clip must be scaled to just below that limit, not merely made quieter.
    EXPECT_TRUE(capture.contains(log::Level::Warning, "test.json: /gain: the layers peak at"));
    EXPECT_LE(peakOf(clip.samples), 1.0);
    EXPECT_GT(peakOf(clip.samples), 0.99);
}

TEST(Synth, LoopingClipEndsWhereItStarts) {
    // 100.25 Hz does not fit a whole number of cycles in 0.5 s, so only the join hides the seam.
    const auto seam = [](bool loop) {
        const Clip clip =
            synthesizeText(std::string(R"({"duration": 0.5, "loop": )") + (loop ? "true" : "false") +
                           R"(, "layers": [{"source": {"wave": "sine", "from": 100.25}, "gain": 0.5}]})");
        // The jump from last sample to first is given in units of the clip's own mean step, so the
        // limit of 3 does not depend on the gain. Unjoined, the clip stops after 50.125 cycles, an
        // eighth of a cycle in, at about 0.35 instead of 0.
        return std::abs(clip.samples.front() - clip.samples.back()) / meanStep(clip.samples);
    };
    EXPECT_LT(seam(true), 3.0);
    EXPECT_GT(seam(false), 3.0);
}

}  // namespace
}  // namespace engine::audio
