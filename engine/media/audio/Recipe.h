#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

enum class Wave { Sine, Square, Saw, Triangle, WhiteNoise, BrownNoise };

// How a value moves from its start to its end: in equal steps, or in equal ratios.
enum class Curve { Linear, Exponential };

// A value (a frequency in Hz) that moves from `from` to `to` over a layer's length.
struct Sweep {
    double from = 440.0;
    double to = 440.0;
    Curve curve = Curve::Exponential;
};

// The loudness of a layer over time, in seconds: a linear rise, a flat top, then a fall.
struct Envelope {
    double attack = 0.0;
    double hold = 0.0;
    double decay = 0.0;
    Curve curve = Curve::Exponential;

    // Seconds from the start of the attack to the end of the decay.
    double length() const { return attack + hold + decay; }
};

// One voice of a recipe: a source shaped by an envelope and an optional low-pass filter.
struct Layer {
    Wave wave = Wave::Sine;
    // Pitch of the tonal waves; the noises have no pitch.
    Sweep pitch;
    // Without an envelope the layer sounds at full level to the end of the clip.
    std::optional<Envelope> envelope;
    // Cutoff frequency of a gentle (12 dB per octave) low-pass filter.
    std::optional<Sweep> lowpass;
    double gain = 1.0;
    // Seconds from the start of the clip to the start of this layer.
    double delay = 0.0;
};

// A sound described by its ingredients, read from content/audio/<name>.json.
struct Recipe {
    std::string name;
    // Where the recipe came from, for messages about it.
    std::string origin;
    // Seconds.
    double duration = 0.0;
    double gain = 1.0;
    // Makes the end of the clip flow into its start, for sounds that repeat (engines).
    bool loop = false;
    std::vector<Layer> layers;
};

// Reads a recipe from JSON text (comments allowed). Bad values are logged with the origin and
// JSON path and replaced by defaults; a broken layer is left out; unreadable text gives an
// empty recipe.
Recipe parseRecipe(std::string_view text, std::string name, std::string origin);

// Reads the recipe file at `path`; its name is the file's stem.
Recipe loadRecipe(const std::filesystem::path& path);

}  // namespace engine::audio
