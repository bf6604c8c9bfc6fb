/*
 * Turns clip JSON into an AnimationClip and computes track values at a given time. Loading finds
 * and parses the file, then passes the document to fromJson, which hands each track, key and event
 * to a small reader. A reader that rejects its part returns nothing, so the caller leaves that
 * part out and carries on. A Where travels down with the readers and grows by one path step per
 * level, so a warning points at the exact JSON node. Sorting happens here once, and sampling and
 * the length calculation rely on it.
 */
#include "engine/media/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

// Indexed by the value of AnimatedProperty, in both directions: parseProperty casts the index back
// to the enumerator. The order must therefore match the enumeration; swapping two entries would
// animate the wrong axis without an error.
constexpr const char* kPropertyNames[] = {
    "localPosition.x",    "localPosition.y", "localPosition.z", "localEulerAngles.x", "localEulerAngles.y",
    "localEulerAngles.z", "localScale.x",    "localScale.y",    "localScale.z",
};

// Where a clip file's messages point: "content/animations/gun_fire.json: /tracks/0/keys/2".
struct Where {
    // A reference, shared by the copies that at() makes, so the file name must outlive them. Here
    // it is fromJson's parameter, which lasts for the whole read.
    const std::string& file;
    std::string pointer;

    // Returns an extended copy and leaves this one unchanged, so the same parent can be used for
    // several children.
    Where at(const std::string& key) const { return {file, pointer + "/" + key}; }
    Where at(size_t index) const { return {file, pointer + "/" + std::to_string(index)}; }
    void warn(const std::string& problem) const {
        log::warning(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + problem);
    }
};

// Stays silent on failure, because the caller knows what was expected and words the warning.
std::optional<float> finiteNumber(const json& node) {
    if (!node.is_number()) return std::nullopt;
    auto value = node.get<double>();
    // A JSON number is read as a double, so 1e39 is finite here yet beyond the largest float; it
    // is refused before the narrowing cast.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<AnimatedProperty> parseProperty(const std::string& text) {
    for (size_t i = 0; i < std::size(kPropertyNames); ++i) {
        if (text == kPropertyNames[i]) return static_cast<AnimatedProperty>(i);
    }
    return std::nullopt;
}

// A key is [time, value] or {"time": t, "value": v}.
std::optional<Keyframe> readKey(const json& node, const Where& where) {
    // Both stay empty when the node has neither accepted shape, so a three-element array ends in
    // the same warning as a key holding text.
    std::optional<float> time, value;
    if (node.is_array() && node.size() == 2) {
        time = finiteNumber(node[0]);
        value = finiteNumber(node[1]);
    } else if (node.is_object() && node.contains("time") && node.contains("value")) {
        time = finiteNumber(node["time"]);
        value = finiteNumber(node["value"]);
    }
    if (!time || !value) {
        where.warn("expected a key [time, value] of two numbers; skipped");
        return std::nullopt;
    }
    if (*time < 0.0f) {
        where.warn("key time " + std::to_string(*time) + " is before the clip starts; skipped");
        return std::nullopt;
    }
    return Keyframe{*time, *value};
}

std::optional<AnimationTrack> readTrack(const json& node, const Where& where) {
    if (!node.is_object()) {
        where.warn("expected a track object {path, property, keys}; skipped");
        return std::nullopt;
    }
    AnimationTrack track;
    // The path may be left out; the track then keeps the empty path, which means the animator's
    // own object.
    if (auto it = node.find("path"); it != node.end()) {
        if (!it->is_string()) {
            where.at("path").warn("expected a child path text (\"\" for the animator's own object); skipped");
            return std::nullopt;
        }
        track.path = it->get<std::string>();
    }
    auto property = node.find("property");
    std::optional<AnimatedProperty> parsed;
    if (property != node.end() && property->is_string()) parsed = parseProperty(property->get<std::string>());
    if (!parsed) {
        where.at("property")
            .warn(
                "expected one of localPosition, localEulerAngles, localScale with .x, .y or .z; "
                "track skipped");
        return std::nullopt;
    }
    track.property = *parsed;
    auto keys = node.find("keys");
    if (keys == node.end() || !keys->is_array() || keys->empty()) {
        where.at("keys").warn("expected an array of at least one key [time, value]; track skipped");
        return std::nullopt;
    }
    for (size_t i = 0; i < keys->size(); ++i) {
        if (auto key = readKey((*keys)[i], where.at("keys").at(i))) track.keys.push_back(*key);
    }
    // Each rejected key has already been logged, so the track is dropped without another message.
    // A track without keys must not get through: fromJson calls keys.back() on each track it
    // keeps.
    if (track.keys.empty()) return std::nullopt;
    // Keys with equal times count as sorted and keep their file order, which gives a jump. With
    // [0, 0], [0.5, 1], [0.5, 3], [1, 3] the value climbs towards 1 just before 0.5 and is 3 at
    // 0.5.
    bool sorted = std::is_sorted(track.keys.begin(), track.keys.end(),
                                 [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!sorted) {
        where.at("keys").warn("keys are not in time order; they were sorted");
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    return track;
}

// The JSON spelling picks the argument's type: 1 becomes an int, 1.0 a float. An integer such as
// 3000000000, too large for int, yields no argument instead of being rounded to a float.
std::optional<MethodArg> readArgument(const json& node) {
    if (node.is_boolean()) return MethodArg(node.get<bool>());
    if (node.is_number_integer()) {
        auto value = node.get<int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return MethodArg(static_cast<int>(value));
        return std::nullopt;
    }
    if (auto number = finiteNumber(node)) return MethodArg(*number);
    if (node.is_string()) return MethodArg(node.get<std::string>());
    return std::nullopt;
}

std::optional<AnimationEvent> readEvent(const json& node, const Where& where) {
    if (!node.is_object()) {
        where.warn("expected an event object {time, function}; skipped");
        return std::nullopt;
    }
    AnimationEvent event;
    auto time = node.contains("time") ? finiteNumber(node["time"]) : std::nullopt;
    if (!time || *time < 0.0f) {
        where.at("time").warn("expected a time in seconds from the clip's start; event skipped");
        return std::nullopt;
    }
    event.time = *time;
    auto function = node.find("function");
    if (function == node.end() || !function->is_string() || function->get<std::string>().empty()) {
        where.at("function").warn("expected the name of the operation to call; event skipped");
        return std::nullopt;
    }
    event.function = function->get<std::string>();
    if (auto argument = node.find("argument"); argument != node.end()) {
        auto parsed = readArgument(*argument);
        if (!parsed) {
            where.at("argument").warn("expected a number, boolean or text; the event calls without one");
        } else {
            event.argument = *parsed;
        }
    }
    return event;
}

}  // namespace

const char* propertyName(AnimatedProperty property) { return kPropertyNames[static_cast<size_t>(property)]; }

float AnimationTrack::sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. The two returns above put the time strictly between
    // the first and last key, so both this key and the one before it exist. For keys [0, 0] and
    // [0.05, -0.08], time 0.025 is halfway and gives -0.04.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

// Tracks and events are read before the length, because the fallback length comes from them, and
// events are clamped last, once the length is settled.
AnimationClip AnimationClip::fromJson(const json& node, std::string name, const std::string& file) {
    AnimationClip clip;
    clip.name = std::move(name);
    Where root{file, ""};
    if (!node.is_object()) {
        root.warn("expected a clip object {length, loop, tracks, events}; the clip moves nothing");
        return clip;
    }
    if (auto it = node.find("loop"); it != node.end()) {
        if (it->is_boolean()) {
            clip.loop = it->get<bool>();
        } else {
            root.at("loop").warn("expected true or false; the clip does not loop");
        }
    }
    if (auto it = node.find("tracks"); it != node.end()) {
        if (!it->is_array()) {
            root.at("tracks").warn("expected an array of tracks; none read");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                // The index in the path is the position in the file, which can differ from the
                // position in clip.tracks once an earlier track was skipped.
                if (auto track = readTrack((*it)[i], root.at("tracks").at(i)))
                    clip.tracks.push_back(std::move(*track));
            }
        }
    }
    if (auto it = node.find("events"); it != node.end()) {
        if (!it->is_array()) {
            root.at("events").warn("expected an array of events; none read");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                if (auto event = readEvent((*it)[i], root.at("events").at(i)))
                    clip.events.push_back(std::move(*event));
            }
        }
    }
    // Events at the same time keep their file order, which is also the order the animator fires
    // them in. Sorting also lets back() below give the latest event.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    // Without a usable length the clip lasts as long as its last key or event.
    float latest = 0.0f;
    for (const AnimationTrack& track : clip.tracks) latest = std::max(latest, track.keys.back().time);
    if (!clip.events.empty()) latest = std::max(latest, clip.events.back().time);
    auto length = node.contains("length") ? finiteNumber(node["length"]) : std::nullopt;
    // The length must end up above 0, since the animator divides by it. With no length, a last key
    // at 0.05 and an event at 0.2 give 0.2; if everything sits at time 0, the length is 1.
    if (!length || *length <= 0.0f) {
        clip.length = latest > 0.0f ? latest : 1.0f;
        root.at("length").warn("expected a length in seconds above 0; using " + std::to_string(clip.length));
    } else {
        clip.length = *length;
    }
    for (size_t i = 0; i < clip.events.size(); ++i) {
        // The animator checks only the loops a step touches. In a looping clip of length 1, a step
        // from 1.49 to 1.51 looks for an event at 1.5 in loop 1, that is at 2.5, and misses it.
        // Clamping keeps the events sorted, as the late ones all move to the same time.
        if (clip.events[i].time > clip.length) {
            root.at("events").warn("event " + clip.events[i].function +
                                   " comes after the clip's end; it fires at the end");
            clip.events[i].time = clip.length;
        }
    }
    return clip;
}

// Failure still gives a usable clip with the requested name, the default length of 1 second and no
// tracks. The animator driver caches the result by name, failures included, so a file added later
// is not picked up by that driver.
AnimationClip AnimationClip::load(const World& world, const std::string& name) {
    std::filesystem::path file = world.contentDir() / "animations" / (name + ".json");
    std::string shown = content::displayName(world, file);
    if (!std::filesystem::exists(file)) {
        log::warning("Animation clip not found: " + shown + "; add it or fix the state's clip name");
        AnimationClip missing;
        missing.name = name;
        return missing;
    }
    std::string error;
    auto document = content::parseFile(file, error);
    if (!document) {
        log::warning(error + "; the clip " + name + " moves nothing");
        AnimationClip broken;
        broken.name = name;
        return broken;
    }
    return fromJson(*document, name, shown);
}

}  // namespace engine
