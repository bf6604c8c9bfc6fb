#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Methods.h"

namespace engine {

class Transform;
class World;

// The transform value one track of a clip moves: one axis of the local position, the local
// Euler angles (degrees) or the local scale.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ
};

// One value at one moment of a clip, in seconds from its start.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// The keys of one property of one object: the animator's own (path "") or a descendant's
// ("Rifle/Magazine").
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    // In time order.
    std::vector<Keyframe> keys;

    // The value at a time in seconds: linear between keys, held before the first and after the last.
    float sample(float time) const;
};

// An operation called by name on the animator's object when the clip's time passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    MethodArg argument;
};

// Keyframed motion of transforms plus timed events, read from content/animations/<name>.json:
//   {"length": 0.15, "loop": false,
//    "tracks": [{"path": "Rifle", "property": "localPosition.z", "keys": [[0, 0], [0.05, -0.08]]}],
//    "events": [{"time": 0, "function": "Shot", "argument": 1}]}
// Properties are localPosition, localEulerAngles or localScale, each with .x, .y or .z.
struct AnimationClip {
    std::string name;
    // Seconds; a clip that loops starts again after this long, one that does not holds its end.
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    // In time order.
    std::vector<AnimationEvent> events;

    // Reads a clip from parsed content; bad parts are logged with the file and JSON path and
    // skipped, so the rest of the clip still plays.
    static AnimationClip fromJson(const nlohmann::json& node, std::string name, const std::string& file);
    // Reads content/animations/<name>.json of the world's content folder; a missing or broken
    // file is logged and gives a clip that moves nothing.
    static AnimationClip load(const World& world, const std::string& name);
};

// The scene-data spelling of a property ("localEulerAngles.x").
const char* propertyName(AnimatedProperty property);

}  // namespace engine
