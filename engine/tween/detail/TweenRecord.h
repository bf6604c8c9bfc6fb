#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

// How a tween reads and writes its value.
enum class ValueKind : uint8_t {
    // Writes straight through a float pointer: the fast path of the update loop.
    FloatRef,
    // Float through a getter and a setter.
    Float,
    // vec2/vec3/vec4/colour through a vec4 getter and setter.
    Vector,
    // Quaternion slerp from start to end.
    Rotation,
    // Euler angles from start to start + change.
    Euler,
    // Turns to look at a point; becomes Rotation once its end rotation is known at start.
    LookAt,
    // Adds this step's change of Euler angles to the current rotation, so tweens blend.
    BlendEuler,
    // Moves along a path built from the position at start.
    Path,
};

// The per-frame state of one tween, packed for the update loop.
struct TweenRecord {
    // Start value (Euler angles, start quaternion, path offset, or angles applied so far
    // for blendable rotations).
    glm::vec4 start{0.0f};
    // Change over one loop (before start: the end value as given).
    glm::vec4 change{0.0f};
    float* direct = nullptr;
    // Seconds into the current loop.
    float position = 0.0f;
    float duration = 0.0f;
    float invDuration = 0.0f;
    float delayLeft = 0.0f;
    float overshoot = kDefaultOvershoot;
    int32_t loops = 1;
    int32_t loopsDone = 0;
    Ease ease = kDefaultEase;
    ValueKind kind = ValueKind::FloatRef;
    TweenState state = TweenState::Running;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool started = false;
    bool backwards = false;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool hasAlive = false;
    bool hasOnUpdate = false;
    // A started float-pointer tween with no checks or callbacks per step.
    bool fast = false;
};

// The path of a path tween: as authored, and as built from the position at start.
struct PathRun {
    PathDesc desc;
    Path path;
    PathFacing facing;
};

// The rarely touched part of a tween: accessors, callbacks and names.
struct TweenHooks {
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<glm::vec4()> getVector;
    std::function<void(const glm::vec4&)> setVector;
    std::function<glm::quat()> getRotation;
    std::function<void(const glm::quat&)> setRotation;
    std::function<bool()> alive;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
    std::unique_ptr<PathRun> path;
    std::string id;
    const void* target = nullptr;
    // The values at the first start, for rewinding after incremental loops.
    glm::vec4 firstStart{0.0f};
    glm::vec4 firstChange{0.0f};
    float delay = 0.0f;
};

}  // namespace engine::tween::detail
