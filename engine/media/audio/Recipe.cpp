/*
 * Turns JSON text into a Recipe and carries on past mistakes. parseRecipe parses the text, checks
 * the top-level fields and hands each entry of the layers array to a Reader, which builds a Layer
 * or drops it. The Reader's lookups give nothing for a missing or bad value, and the code that
 * asked picks the default. Problems go to the log, not to the caller, so a failed load comes back
 * as a Recipe with its name and origin but no layers. Duration is read before the layers because
 * each layer's delay is compared with it.
 */
#include "engine/media/audio/Recipe.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"

namespace engine::audio {
namespace {

using nlohmann::json;

// Longer sounds belong in a music file, not in a recipe.
constexpr double kMaxSeconds = 30.0;
constexpr double kMaxGain = 10.0;

// Both ends are allowed values: number() rejects only what lies outside, so a duration of 30
// passes and 30.5 does not.
struct Range {
    double min;
    double max;
};
constexpr Range kSeconds{0.0, kMaxSeconds};
// Pitch and cutoff must stay above zero because an exponential sweep in Synth.cpp divides by its
// start value and then multiplies by the resulting ratio; a zero at either end would leave no
// usable factor.
constexpr Range kPitch{1.0, 20000.0};
constexpr Range kCutoff{10.0, 24000.0};
constexpr Range kGain{0.0, kMaxGain};

// Stream formatting drops trailing zeros, so 20000 reads as 20000 in a message, where
// std::to_string would give 20000.000000.
std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Reads the fields of one recipe file, logging every bad value with the file and JSON path.
class Reader {
public:
    explicit Reader(std::string origin) : origin_(std::move(origin)) {}

    void warn(const std::string& path, const std::string& message) const {
        log::warning(origin_ + ": " + (path.empty() ? "/" : path) + ": " + message);
    }

    // Unknown keys are most often misspelt ones, which would otherwise be ignored unseen.
    void checkKeys(const json& object, const std::string& path,
                   std::initializer_list<std::string_view> known) const {
        for (const auto& [key, value] : object.items()) {
            bool isKnown = false;
            for (std::string_view name : known) isKnown = isKnown || key == name;
            if (isKnown) continue;
            std::string names;
            for (std::string_view name : known) names += (names.empty() ? "" : ", ") + std::string(name);
            warn(path + "/" + key, "unknown key; expected one of " + names);
        }
    }

    // The number at object[key], or nothing when it is missing or bad (bad ones are logged).
    std::optional<double> number(const json& object, const std::string& path, const char* key,
                                 Range range) const {
        auto found = object.find(key);
        if (found == object.end()) return std::nullopt;
        const std::string where = path + "/" + key;
        // A number written in quotes is a JSON string, so it is refused here, not converted.
        if (!found->is_number()) {
            warn(where, std::string("expected a number, got ") + found->type_name() + "; using the default");
            return std::nullopt;
        }
        const double value = found->get<double>();
        if (value < range.min || value > range.max) {
            warn(where, "expected a number from " + numberText(range.min) + " to " + numberText(range.max) +
                            ", got " + numberText(value) + "; using the default");
            return std::nullopt;
        }
        return value;
    }

    Curve curve(const json& object, const std::string& path, Curve fallback) const {
        auto found = object.find("curve");
        if (found == object.end()) return fallback;
        // A value that is not a string compares unequal to both names, so it falls through to the
        // warning as well; dump() can print it whatever its type.
        if (*found == "linear") return Curve::Linear;
        if (*found == "exponential") return Curve::Exponential;
        warn(path + "/curve",
             "expected \"linear\" or \"exponential\", got " + found->dump() + "; using the default");
        return fallback;
    }

    // The object at object[key]; a value of another type is logged and treated as missing.
    const json* object(const json& parent, const std::string& path, const char* key) const {
        auto found = parent.find(key);
        if (found == parent.end()) return nullptr;
        // The pointer leads into the parent's own JSON, so it is valid only while that document is
        // alive and unchanged.
        if (found->is_object()) return &*found;
        warn(path + "/" + key,
             std::string("expected an object, got ") + found->type_name() + "; it is ignored");
        return nullptr;
    }

    Sweep sweep(const json& object, const std::string& path, Range range, double fallback) const {
        Sweep result;
        result.from = number(object, path, "from", range).value_or(fallback);
        // A missing end takes the start's value, which makes the sweep steady: from 880 alone
        // stays at 880. With only to 880 given, the sweep runs from the fallback up or down to
        // 880.
        result.to = number(object, path, "to", range).value_or(result.from);
        result.curve = curve(object, path, Curve::Exponential);
        return result;
    }

    std::optional<Wave> wave(const json& source, const std::string& path) const {
        const std::string where = path + "/wave";
        auto found = source.find("wave");
        if (found == source.end()) {
            warn(where, "missing; the layer is left out");
            return std::nullopt;
        }
        static const std::pair<const char*, Wave> kWaves[] = {
            {"sine", Wave::Sine},         {"square", Wave::Square},    {"saw", Wave::Saw},
            {"triangle", Wave::Triangle}, {"white", Wave::WhiteNoise}, {"brown", Wave::BrownNoise},
        };
        for (const auto& [name, wave] : kWaves) {
            if (*found == name) return wave;
        }
        warn(where, "unknown wave " + found->dump() +
                        "; use sine, square, saw, triangle, white or brown; the layer is left out");
        return std::nullopt;
    }

    std::optional<Layer> layer(const json& entry, const std::string& path, double clipSeconds) const {
        if (!entry.is_object()) {
            warn(path, std::string("expected a layer object, got ") + entry.type_name() +
                           "; the layer is left out");
            return std::nullopt;
        }
        checkKeys(entry, path, {"source", "envelope", "lowpass", "gain", "delay"});
        const json* source = object(entry, path, "source");
        if (source == nullptr) {
            warn(path + "/source", "missing; the layer is left out");
            return std::nullopt;
        }
        const std::string sourcePath = path + "/source";
        checkKeys(*source, sourcePath, {"wave", "from", "to", "curve"});
        // The local variable hides the method of the same name, so the call needs this-> to reach
        // it.
        std::optional<Wave> wave = this->wave(*source, sourcePath);
        if (!wave) return std::nullopt;

        Layer layer;
        layer.wave = *wave;
        // A source without from starts at the Sweep struct's own default, 440 Hz, so changing that
        // default changes such recipes too.
        layer.pitch = sweep(*source, sourcePath, kPitch, Sweep{}.from);
        if (const json* envelope = object(entry, path, "envelope")) {
            const std::string envelopePath = path + "/envelope";
            checkKeys(*envelope, envelopePath, {"attack", "hold", "decay", "curve"});
            // An envelope object that is present but empty differs from a missing one: its three
            // times become 0 and the layer is silent, while a layer without an envelope plays at
            // full level to the clip's end.
            Envelope shape;
            shape.attack = number(*envelope, envelopePath, "attack", kSeconds).value_or(0.0);
            shape.hold = number(*envelope, envelopePath, "hold", kSeconds).value_or(0.0);
            shape.decay = number(*envelope, envelopePath, "decay", kSeconds).value_or(0.0);
            shape.curve = curve(*envelope, envelopePath, Curve::Exponential);
            if (shape.length() <= 0.0)
                warn(envelopePath, "attack, hold and decay are all 0; the layer is silent");
            layer.envelope = shape;
        }
        if (const json* lowpass = object(entry, path, "lowpass")) {
            checkKeys(*lowpass, path + "/lowpass", {"from", "to", "curve"});
            // An empty lowpass object still switches the filter on, with a steady cutoff of 24000
            // Hz that LowPass in Synth.cpp limits to 0.45 of the sample rate.
            layer.lowpass = sweep(*lowpass, path + "/lowpass", kCutoff, kCutoff.max);
        }
        layer.gain = number(entry, path, "gain", kGain).value_or(1.0);
        layer.delay = number(entry, path, "delay", kSeconds).value_or(0.0);
        // This only warns; the layer is still returned and keeps its place in the recipe. In a
        // clip of 2 seconds, a delay of 2 is already reported.
        if (layer.delay >= clipSeconds) {
            warn(path + "/delay", "starts at or after the end of the clip (" + numberText(clipSeconds) +
                                      " s); the layer is silent");
        }
        return layer;
    }

private:
    std::string origin_;
};

}  // namespace

Recipe parseRecipe(std::string_view text, std::string name, std::string origin) {
    Recipe recipe;
    recipe.name = std::move(name);
    recipe.origin = std::move(origin);
    // Uses recipe.origin because the origin parameter has been moved from by this point.
    const Reader reader(recipe.origin);

    json root;
    try {
        root = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& error) {
        log::warning(recipe.origin + ": not valid JSON (" + error.what() + "); the clip is left silent");
        return recipe;
    }
    if (!root.is_object()) {
        reader.warn("", std::string("expected an object with duration and layers, got ") + root.type_name() +
                            "; the clip is left silent");
        return recipe;
    }
    reader.checkKeys(root, "", {"duration", "gain", "loop", "layers"});

    // number() says nothing about a missing key, which is fine for optional fields; duration is
    // required, so its absence gets its own message here.
    if (!root.contains("duration")) {
        reader.warn("/duration", "missing; give the clip's length in seconds; the clip is left silent");
        return recipe;
    }
    recipe.duration = reader.number(root, "", "duration", kSeconds).value_or(0.0);
    // The range lets 0 through, and a rejected value such as 45 has become 0 by way of value_or,
    // so both cases end here.
    if (recipe.duration <= 0.0) {
        reader.warn("/duration", "the clip has no length; it is left silent");
        recipe.duration = 0.0;
        return recipe;
    }
    recipe.gain = reader.number(root, "", "gain", kGain).value_or(1.0);
    if (auto loop = root.find("loop"); loop != root.end()) {
        if (loop->is_boolean()) {
            recipe.loop = loop->get<bool>();
        } else {
            reader.warn("/loop",
                        std::string("expected true or false, got ") + loop->type_name() + "; not looping");
        }
    }

    auto layers = root.find("layers");
    // The order of the tests matters: the iterator may be read only once it is known not to be the
    // end. Duration, gain and loop keep what was read, but framesOf in Synth.cpp gives 0 samples
    // for a recipe with no layers.
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        reader.warn("/layers", "expected a non-empty array of layers; the clip is left silent");
        return recipe;
    }
    for (std::size_t index = 0; index < layers->size(); ++index) {
        // The path uses the position in the file, so messages stay right after a layer is dropped.
        // Positions in recipe.layers do shift: if entry 0 is dropped, entry 1 becomes layer 0, and
        // Synth.cpp seeds its noise by that index.
        const std::string path = "/layers/" + std::to_string(index);
        if (auto layer = reader.layer((*layers)[index], path, recipe.duration)) {
            recipe.layers.push_back(*layer);
        }
    }
    return recipe;
}

Recipe loadRecipe(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log::warning(path.generic_string() + ": cannot be read; the clip is left silent");
        Recipe recipe;
        recipe.name = path.stem().string();
        recipe.origin = path.generic_string();
        return recipe;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parseRecipe reports as invalid JSON and turns
    // into a silent clip.
    text << file.rdbuf();
    return parseRecipe(text.str(), path.stem().string(), path.generic_string());
}

}  // namespace engine::audio
