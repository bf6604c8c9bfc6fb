#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine::detail {
struct Anchor;
}  // namespace engine::detail

namespace engine::tween {

class TweenManager;

namespace detail {
struct TweenRecord;
struct TweenHooks;
}  // namespace detail

// What a tween does when it reaches its end before its last loop.
enum class LoopType : uint8_t {
    // Jumps back to the start and plays again.
    Restart,
    // Plays backwards to the start, then forwards again.
    Yoyo,
    // Plays again from where it ended, adding the change once more each loop.
    Incremental,
};

// How an Euler rotation tween turns from its start angles to its end angles.
enum class RotateMode : uint8_t {
    // The shortest way: each angle difference is wrapped to -180..180.
    Fast,
    // Exactly the angle difference given, so 0 to 720 spins twice.
    FastBeyond360,
};

// The part of a transform's pose that a transform tween writes straight to the transform.
enum class Pose : uint8_t {
    // Not a transform tween: the value goes through a getter and a setter.
    None,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
};

// The life of a tween. Running and Paused tweens are active; Done tweens wait to be
// rewound or killed (only when not killed on completion); Killed tweens are gone.
enum class TweenState : uint8_t { Running, Paused, Done, Killed };

// The options of a tween, set at once (scene data) or one by one through the Tween builder.
struct TweenDesc {
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    // Seconds before the tween starts; its start value is read when the delay is over.
    float delay = 0.0f;
    // How many times it plays; -1 plays for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // The end value is an offset from the start value.
    bool relative = false;
    // Runs on unscaled (real) time, so it keeps playing while the game is paused.
    bool unscaled = false;
    // Kills the tween when it completes; without it a done tween can be rewound and replayed.
    bool autoKill = true;
    // Created paused, to be played on demand.
    bool paused = false;
    std::string id;
    // The key killAll(target) matches; usually the animated object.
    const void* target = nullptr;
};

// A handle to one tween of a TweenManager, and its builder: every setter returns the handle,
// so options chain. A handle never dangles: once its tween is killed it reads as inactive and
// ignores changes (with a warning). It must not outlive its manager.
class Tween {
public:
    Tween() = default;

    Tween& set(const TweenDesc& desc);
    Tween& setEase(Ease ease, float overshoot = kDefaultOvershoot);
    // Seconds to wait before starting; only before the tween has started.
    Tween& setDelay(float seconds);
    // count -1 loops for ever.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Only before the tween has started, since its start value is read then.
    Tween& setRelative(bool relative = true);
    Tween& setUnscaled(bool unscaled = true);
    Tween& setAutoKill(bool autoKill);
    Tween& setId(std::string id);
    Tween& setTarget(const void* target);
    // A check run before every step; when it says false the tween is killed quietly (no
    // callbacks), as when the animated object has been destroyed.
    Tween& setAlive(std::function<bool()> alive);
    // Ties the tween to a scene object or component: it becomes the target (for killAll), and
    // once it is destroyed the tween is killed quietly. A cheaper check than setAlive.
    template <class T>
    Tween& setOwner(T& owner) {
        return setOwner(static_cast<const void*>(&owner), owner.anchor());
    }

    // Called once when the last loop ends (and when completed by killAll(target, true)).
    Tween& onComplete(std::function<void()> callback);
    // Called after every step that changed the value.
    Tween& onUpdate(std::function<void()> callback);
    // Called when the tween is killed, by completion or on request (not when its target died).
    Tween& onKill(std::function<void()> callback);

    void play();
    void pause();
    // Goes back to the start values and the start of its delay, and pauses.
    void rewind();
    // Rewinds and plays.
    void restart();
    // Jumps to the end value (with on-complete), then kills.
    void complete();
    // Stops and frees the tween; complete = true first jumps to the end value.
    void kill(bool complete = false);

    // True until the tween is killed.
    bool isActive() const;
    bool isPlaying() const;
    TweenState state() const;
    // Seconds played since the tween started (after its delay), over all loops.
    float elapsed() const;
    // 0..1 through the current loop.
    float progress() const;
    int completedLoops() const;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, uint32_t slot, uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}

    // This tween's record, or nullptr once it is gone (with a warning naming the change).
    detail::TweenRecord* record(const char* change) const;
    detail::TweenHooks& hooks() const;
    Tween& setOwner(const void* target, engine::detail::Anchor* anchor);
    uint32_t index() const;

    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine::tween
