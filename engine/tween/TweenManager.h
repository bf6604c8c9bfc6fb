#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {
class Transform;
}  // namespace engine

namespace engine::tween {

// How a path tween reads and moves its object.
struct PathFollower {
    std::function<glm::vec3()> getPosition;
    std::function<void(const glm::vec3&)> setPosition;
    // Only needed when the object turns while it follows the path.
    std::function<void(const glm::quat&)> setRotation;
    PathFacing facing;
};

// Every tween of one world, in a pool: dense records walked once per frame, handles that
// stay valid by slot and generation, and no allocation per frame. Tweens made during a step
// take their first step in the next frame; killed tweens are freed after the step.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Animates a float the caller owns and keeps alive; the fastest kind of tween.
    Tween to(float& value, float end, float duration);
    // Animates a value through a getter (read once, at start) and a setter.
    Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween to(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, const glm::vec2& end,
             float duration);
    Tween to(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& end,
             float duration);
    Tween to(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, const glm::vec4& end,
             float duration);
    Tween to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
             float duration);
    // Turns by the shortest arc from the current rotation to end.
    Tween to(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set, const glm::quat& end,
             float duration);
    // Turns through Euler angles (degrees) from the current ones to end.
    Tween rotate(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                 const glm::vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
    // Turns by Euler angles (degrees), adding each step's change to the rotation as it is
    // then, so several such tweens on one object combine.
    Tween rotateBlendable(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                          const glm::vec3& byDegrees, float duration);
    // Turns from the current rotation to face a point seen from position() at start.
    Tween lookAt(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                 std::function<glm::vec3()> position, const glm::vec3& point, float duration);
    // Moves along a path that starts where the object is when the tween starts.
    Tween path(PathFollower follower, const PathDesc& path, float duration);

    // Tweens of a transform's pose, written straight to the transform: the cheapest kind after
    // float tweens. Their owner (and target for killAll) is the transform; once its object is
    // destroyed they are killed quietly.
    // Moves or scales the transform (Pose::Position, LocalPosition or LocalScale) to end.
    Tween to(Transform& transform, Pose pose, const glm::vec3& end, float duration);
    // Turns it (Pose::Rotation or LocalRotation) through Euler angles (degrees) to end.
    Tween rotate(Transform& transform, Pose pose, const glm::vec3& endDegrees, float duration,
                 RotateMode mode = RotateMode::Fast);
    // Turns it (Pose::Rotation or LocalRotation) by Euler angles (degrees), combining with the
    // other blendable rotations of the object.
    Tween rotateBlendable(Transform& transform, Pose pose, const glm::vec3& byDegrees, float duration);
    // Turns it from its world rotation to face a world point seen from where it is at start.
    Tween lookAt(Transform& transform, const glm::vec3& point, float duration);
    // Moves it (Pose::Position or LocalPosition) along a path that starts where it is when the
    // tween starts; a facing turns its world rotation.
    Tween path(Transform& transform, Pose pose, const PathDesc& path, float duration,
               const PathFacing& facing);

    // Steps every running tween: scaled ones by game time, unscaled ones by real time (seconds).
    void update(float scaledDelta, float unscaledDelta);

    // Kills every tween of the target; complete = true first jumps each to its end value
    // (with on-complete). Returns how many were killed.
    int killAll(const void* target, bool complete = false);
    int killById(std::string_view id, bool complete = false);
    // Kills every tween quietly (no callbacks): for tearing a world down.
    void clear();

    // Tweens not yet killed.
    size_t activeCount() const { return records_.size() - killedCount_; }

private:
    friend class Tween;

    struct Slot {
        uint32_t dense = 0;
        uint32_t generation = 1;
    };

    Tween create(detail::TweenRecord record, detail::TweenHooks hooks, float duration);
    Tween createPose(detail::TweenRecord record, Transform& transform, Pose pose, float duration);
    // The dense index of a live handle, or -1.
    int64_t find(uint32_t slot, uint32_t generation) const;

    void advance(uint32_t index, float delta);
    void begin(uint32_t index);
    void apply(uint32_t index);
    void applyValue(uint32_t index, float eased);
    void wrapLoop(uint32_t index);
    void finish(uint32_t index);
    void completeNow(uint32_t index);
    void rewindNow(uint32_t index);
    void killNow(uint32_t index, bool callOnKill);
    void freeKilled();
    static void refreshFast(detail::TweenRecord& record, const detail::TweenHooks& hooks);

    std::vector<detail::TweenRecord> records_;
    // One allocation each, so that a callback keeps its address while the callbacks it runs
    // make tweens.
    std::vector<std::unique_ptr<detail::TweenHooks>> hooks_;
    std::vector<uint32_t> slotOf_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> killed_;
    size_t killedCount_ = 0;
    // Where a transform's pose lies from its start, the same for every transform: the pass
    // prefetches it from a record's transform address.
    uintptr_t poseOffset_ = 0;
    bool updating_ = false;
};

}  // namespace engine::tween
