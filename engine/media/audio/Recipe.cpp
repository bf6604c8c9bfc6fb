/*
 * Turns the JSON text of a sound recipe into a Recipe: a duration, a gain, a loop flag and a flat
 * list of layers. loadRecipe() reads the file and parseRecipe() walks the JSON, with a Reader that
 * checks each field and logs problems under the file's name and JSON path. Bad content mostly
 * costs only the part it is in: a bad number falls back to a default, a broken layer is left out,
 * and a recipe without a usable duration or layers comes back with no layers. A layer with notes
 * is spread out into one layer per note, so users of the Recipe see plain layers only.
 */
#include "engine/media/audio/Recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine::audio {
namespace {

using nlohmann::json;

// Longer sounds belong in a music file, not in a recipe.
constexpr double kMaxSeconds = 30.0;
constexpr double kMaxGain = 10.0;

// Both ends are allowed values; Reader::number() rejects what lies outside instead of clamping it.
struct Range {
    double min;
    double max;
};
// Shared by the clip's duration, a layer's delay and the parts of an envelope. It lets 0 through,
// so parseRecipe() checks for an empty duration itself.
constexpr Range kSeconds{0.0, kMaxSeconds};
// The lower end keeps a pitch given in the file above 0, which matters because notes() divides by
// the layer's starting pitch.
constexpr Range kPitch{1.0, 20000.0};
constexpr Range kCutoff{10.0, 24000.0};
constexpr Range kGain{0.0, kMaxGain};
constexpr Range kStep{0.01, 4.0};
// A note's own envelope when its layer gives none: a soft start and end, so notes never click.
constexpr Envelope kPlainNote{0.005, 0.0, 0.04, Curve::Linear};

// The pitch in Hz of a note name such as "A4", "C#3" or "Bb2" (A4 = 440 Hz), or nothing.
std::optional<double> noteFrequency(std::string_view name) {
    // Indexed by letter from A, while octaves are counted from C, which is why A and B hold the
    // highest values.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    // Exactly one octave digit must end the name. The length is tested first, so a name such as
    // "A#" is turned down before name[at] would read past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    // MIDI numbers put A4 at 12 * 5 + 9 = 69, which gives 440 Hz below. C#3 is 12 * 4 + 1 = 49, 20
    // semitones lower, or about 138.6 Hz. A flat on C gives -1 and so lands on the B of the octave
    // below, as it should.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The words are views into the text, so the text must outlive them. Bars separate words just as
// spaces do, and so take up no step: "A4 - | ." gives three words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\n|", at);
        if (start == std::string_view::npos) break;
        // The last word may have no separator after it; npos is then cut down to the end of the
        // text.
        const std::size_t end = std::min(text.find_first_of(" \t\n|", start), text.size());
        result.push_back(text.substr(start, end - start));
        at = end;
    }
    return result;
}

// A stream prints 30 as "30", where std::to_string would give "30.000000" in the warnings.
std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Reads the fields of one recipe file, logging every bad value with the file and JSON path.
class Reader {
public:
    explicit Reader(std::string origin) : origin_(std::move(origin)) {}

    // An empty path stands for the root of the file and is shown as "/".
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
        // A missing number is not logged here, as most fields are optional; the caller picks the
        // default with value_or() or reports the gap itself.
        if (found == object.end()) return std::nullopt;
        const std::string where = path + "/" + key;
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

    // Comparing a JSON value of another type with a string is simply false, so a number or null
    // also ends in the warning.
    Curve curve(const json& object, const std::string& path, Curve fallback) const {
        auto found = object.find("curve");
        if (found == object.end()) return fallback;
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
        if (found->is_object()) return &*found;
        warn(path + "/" + key,
             std::string("expected an object, got ") + found->type_name() + "; it is ignored");
        return nullptr;
    }

    // Without "to" the sweep stands still at its start. For a lowpass, whose fallback is 24000,
    // {"to": 500} falls from 24000 to 500, while {"from": 800} stays at 800.
    Sweep sweep(const json& object, const std::string& path, Range range, double fallback) const {
        Sweep result;
        result.from = number(object, path, "from", range).value_or(fallback);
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

    // The layer, or for a layer with notes one layer per note; none when it is broken.
    std::vector<Layer> layers(const json& entry, const std::string& path, double clipSeconds) const {
        std::optional<Layer> shape = layer(entry, path, clipSeconds);
        if (!shape) return {};
        auto notes = entry.find("notes");
        if (notes == entry.end()) return {*shape};
        return this->notes(*notes, path + "/notes", *shape, clipSeconds);
    }

    // Without a source or a known wave there is nothing to play, so those end the layer; the other
    // fields have defaults.
    std::optional<Layer> layer(const json& entry, const std::string& path, double clipSeconds) const {
        if (!entry.is_object()) {
            warn(path, std::string("expected a layer object, got ") + entry.type_name() +
                           "; the layer is left out");
            return std::nullopt;
        }
        checkKeys(entry, path, {"source", "envelope", "lowpass", "gain", "delay", "notes"});
        const json* source = object(entry, path, "source");
        if (source == nullptr) {
            warn(path + "/source", "missing; the layer is left out");
            return std::nullopt;
        }
        const std::string sourcePath = path + "/source";
        checkKeys(*source, sourcePath, {"wave", "from", "to", "curve"});
        std::optional<Wave> wave = this->wave(*source, sourcePath);
        if (!wave) return std::nullopt;

        Layer layer;
        layer.wave = *wave;
        layer.pitch = sweep(*source, sourcePath, kPitch, Sweep{}.from);
        // With no envelope object the field stays unset, which lets notes() tell a layer without
        // an envelope from one with zeros and use kPlainNote.
        if (const json* envelope = object(entry, path, "envelope")) {
            const std::string envelopePath = path + "/envelope";
            checkKeys(*envelope, envelopePath, {"attack", "hold", "decay", "curve"});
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
            layer.lowpass = sweep(*lowpass, path + "/lowpass", kCutoff, kCutoff.max);
        }
        layer.gain = number(entry, path, "gain", kGain).value_or(1.0);
        layer.delay = number(entry, path, "delay", kSeconds).value_or(0.0);
        // Only a warning: the layer stays in the recipe. Notes that start too late are dropped
        // instead.
        if (layer.delay >= clipSeconds) {
            warn(path + "/delay", "starts at or after the end of the clip (" + numberText(clipSeconds) +
                                      " s); the layer is silent");
        }
        return layer;
    }

    // A tune played by one layer's sound: "play" holds one word per step of "step" seconds, a
    // note name starting a note, "-" holding the one before, "." a rest ("|" and line breaks
    // only help the eye). Each note is the layer at the note's pitch, with its envelope's
    // attack, held to the note's end and then its decay; noise has no pitch, so for it any note
    // name marks a hit.
    std::vector<Layer> notes(const json& notes, const std::string& path, const Layer& shape,
                             double clipSeconds) const {
        if (!notes.is_object()) {
            warn(path, std::string("expected an object with step and play, got ") + notes.type_name() +
                           "; the layer is left out");
            return {};
        }
        checkKeys(notes, path, {"step", "play"});
        const std::optional<double> step = number(notes, path, "step", kStep);
        auto play = notes.find("play");
        // The step has no default, because a guessed one would play the tune at the wrong speed.
        if (!step || play == notes.end() || !play->is_string()) {
            warn(path, "expected a step in seconds and a play text of notes; the layer is left out");
            return {};
        }
        const Envelope envelope = shape.envelope.value_or(kPlainNote);
        // A copy that lives to the end of the method, since the words in steps point into it.
        const std::string text = play->get<std::string>();
        const std::vector<std::string_view> steps = words(text);
        std::vector<Layer> result;
        // Steps the current note has lasted so far; 0 means that no note is open, after a rest or
        // at the start.
        std::size_t held = 0;
        // Closes the open note, whose length is known only now. With steps of 0.25 s, "A4 -" has
        // held = 2, so with the plain envelope it holds for 0.5 - 0.005 = 0.495 s and decays after
        // that. An envelope's own "hold" is replaced here, and an attack longer than the note
        // leaves a hold of 0.
        auto finish = [&] {
            if (held == 0) return;
            Layer& note = result.back();
            note.envelope->hold = std::max(0.0, static_cast<double>(held) * *step - envelope.attack);
            held = 0;
        };
        for (std::size_t index = 0; index < steps.size(); ++index) {
            const std::string_view word = steps[index];
            if (word == "-") {
                // With no open note, as after a rest, "-" only lets the step pass.
                if (held > 0) ++held;
                continue;
            }
            // Any word but "-" ends the note before it, so this comes before the word is looked
            // at; an unreadable word thus acts as a rest.
            finish();
            if (word == ".") continue;
            const std::optional<double> frequency = noteFrequency(word);
            if (!frequency) {
                warn(path + "/play", "step " + std::to_string(index + 1) + ": \"" + std::string(word) +
                                         "\" is not a note (A4, C#3, Bb2), \"-\" or \".\"; it rests");
                continue;
            }
            Layer note = shape;
            // The layer's own sweep moves each note by the same ratio (a drum's falling thump).
            note.pitch.from = *frequency;
            // A layer that falls from 200 to 50 Hz makes an A4 fall from 440 to 110 Hz.
            note.pitch.to = *frequency * shape.pitch.to / shape.pitch.from;
            note.envelope = envelope;
            // The index counts rests and holds too, so it gives the time: in "A4 - . C5" with
            // steps of 0.25 s, C5 starts 0.75 s after the layer's delay.
            note.delay = shape.delay + static_cast<double>(index) * *step;
            if (note.delay >= clipSeconds) {
                warn(path + "/play", "step " + std::to_string(index + 1) +
                                         " starts after the end of the clip (" + numberText(clipSeconds) +
                                         " s); the notes from there are left out");
                // Start times only grow with the index, so every later note would be too late as
                // well; one warning covers them all.
                break;
            }
            result.push_back(note);
            held = 1;
        }
        // The last note has no word after it to close it.
        finish();
        return result;
    }

private:
    std::string origin_;
};

}  // namespace

Recipe parseRecipe(std::string_view text, std::string name, std::string origin) {
    Recipe recipe;
    recipe.name = std::move(name);
    recipe.origin = std::move(origin);
    // Built from recipe.origin, since the origin parameter has been moved from by now.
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

    // Asked apart from reading the number, so that a missing duration gets a message of its own;
    // one of the wrong type or range becomes 0 and is caught below.
    if (!root.contains("duration")) {
        reader.warn("/duration", "missing; give the clip's length in seconds; the clip is left silent");
        return recipe;
    }
    recipe.duration = reader.number(root, "", "duration", kSeconds).value_or(0.0);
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
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        reader.warn("/layers", "expected a non-empty array of layers; the clip is left silent");
        return recipe;
    }
    for (std::size_t index = 0; index < layers->size(); ++index) {
        // The index is the entry's place in the file, so warnings point to the right layer even
        // when earlier ones were left out or spread into notes.
        const std::string path = "/layers/" + std::to_string(index);
        for (Layer& layer : reader.layers((*layers)[index], path, recipe.duration))
            recipe.layers.push_back(std::move(layer));
    }
    return recipe;
}

// The file's name without its extension names the clip, whether or not reading worked:
// "content/audio/hit.json" gives "hit". A file that cannot be read gives a recipe with only its
// name and origin filled in, so callers get a Recipe either way.
Recipe loadRecipe(const std::filesystem::path& path) {
    std::string text;
    std::string error;
    if (!readTextFile(path, content::kMaxFileBytes, text, error)) {
        log::warning(error + "; the clip is left silent");
        Recipe recipe;
        recipe.name = path.stem().string();
        recipe.origin = path.generic_string();
        return recipe;
    }
    return parseRecipe(text, path.stem().string(), path.generic_string());
}

}  // namespace engine::audio
