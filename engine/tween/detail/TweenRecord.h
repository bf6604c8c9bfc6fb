#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/EulerTurns.h"
#include "engine/tween/detail/ParentInverse.h"

namespace engine {
class Transform;
}  // namespace engine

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

// Which step the update loop takes for a tween without reaching for its hooks.
enum class FastPath : uint8_t {
    // Through advance(): delays, starts, loop ends, checks and callbacks.
    None,
    // A started float-pointer tween with no checks or callbacks per step.
    FloatRef,
    // Started tweens of a transform's pose with no checks or callbacks per step besides
    // their owner's liveness, one for each way of writing it.
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    Path,
};

// The per-frame state of one tween, packed for the update loop into one cache line: a crowd of
// tweens streams through as little memory as it can. What only delays and loop ends need is in
// TweenHooks.
struct alignas(64) TweenRecord {
    // Start value (Euler angles, start quaternion, path offset, or angles applied so far
    // for blendable rotations).
    glm::vec4 start{0.0f};
    // Change over one loop (before start: the end value as given).
    glm::vec4 change{0.0f};
    // Where the value lives: a float (FloatRef) or a transform (pose != Pose::None).
    union {
        float* direct = nullptr;
        Transform* transform;
    };
    // The liveness cell of the tween's owner, or nullptr; the tween's hooks keep it allocated.
    const engine::detail::Anchor* anchor = nullptr;
    // Seconds into the current loop.
    float position = 0.0f;
    float duration = 0.0f;
    Ease ease = kDefaultEase;
    ValueKind kind = ValueKind::FloatRef;
    Pose pose = Pose::None;
    TweenState state = TweenState::Running;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    FastPath fast = FastPath::None;
    bool started : 1 = false;
    bool backwards : 1 = false;
    bool unscaled : 1 = false;
    bool hasAlive : 1 = false;
    bool hasOnUpdate : 1 = false;
};

static_assert(sizeof(TweenRecord) == 64, "a tween record fills one cache line");

// 1 / duration, or 0 for a tween that completes at once.
inline float inverseDuration(float duration) { return duration > 0.0f ? 1.0f / duration : 0.0f; }

// Holds one reference to a liveness cell, so that it outlives the object it watches for as
// long as a tween needs to ask it.
class AnchorHold {
public:
    AnchorHold() = default;
    explicit AnchorHold(engine::detail::Anchor* anchor) : anchor_(anchor) {
        if (anchor_) anchor_->retain();
    }
    AnchorHold(const AnchorHold&) = delete;
    AnchorHold& operator=(const AnchorHold&) = delete;
    AnchorHold(AnchorHold&& other) noexcept : anchor_(other.anchor_) { other.anchor_ = nullptr; }
    AnchorHold& operator=(AnchorHold&& other) noexcept {
        if (this != &other) {
            if (anchor_) anchor_->release();
            anchor_ = other.anchor_;
            other.anchor_ = nullptr;
        }
        return *this;
    }
    ~AnchorHold() {
        if (anchor_) anchor_->release();
    }

private:
    engine::detail::Anchor* anchor_ = nullptr;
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
    // Keeps the owner's liveness cell allocated while the record looks at it.
    AnchorHold owner;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
    std::unique_ptr<PathRun> path;
    // The rotations of an Euler tween's angles.
    EulerTurns eulerTurns;
    // How a pose tween writes world values under its transform's parent.
    ParentInverse parentInverse;
    std::string id;
    const void* target = nullptr;
    // The end value is an offset from the start value.
    bool relative = false;
    bool autoKill = true;
    // The values at the first start, for rewinding after incremental loops.
    glm::vec4 firstStart{0.0f};
    glm::vec4 firstChange{0.0f};
    float delay = 0.0f;
    // Seconds of delay still to wait.
    float delayLeft = 0.0f;
    float overshoot = kDefaultOvershoot;
    int32_t loops = 1;
    int32_t loopsDone = 0;
};

}  // namespace engine::tween::detail
