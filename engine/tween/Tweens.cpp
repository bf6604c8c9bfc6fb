/*
 * Forwards free functions to the tween manager of the current world, looked up afresh on each
 * call. The creating functions go through running(), which logs when there is no world, and then
 * return an empty Tween. The kill functions do the lookup themselves, without a log, and return 0.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace {

// Asks hasCurrent() before World::current(), so current() is reached only while there is a world.
// A null result has already been logged, so callers need only test it and return Tween{}.
TweenManager* running() {
    if (World::hasCurrent()) return &managerOf(World::current());
    log::error(
        "Tween not created: no world is running. Make tweens while a world runs, or through a "
        "TweenManager of your own.");
    return nullptr;
}

}  // namespace

// Takes the float by reference with no liveness check attached here, so the variable must stay at
// its address for as long as the tween may write to it.
Tween to(float& value, float end, float duration) {
    TweenManager* manager = running();
    return manager ? manager->to(value, end, duration) : Tween{};
}

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    TweenManager* manager = running();
    // The accessors are moved on only when there is a manager; otherwise they are destroyed with
    // the parameters when this returns, along with whatever they captured.
    return manager ? manager->to(std::move(get), std::move(set), end, duration) : Tween{};
}

// The overloads from here on differ in the value type that the accessors and end share, so the
// type of end helps to choose among them when lambdas are passed.
Tween to(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, const glm::vec2& end,
         float duration) {
    TweenManager* manager = running();
    return manager ? manager->to(std::move(get), std::move(set), end, duration) : Tween{};
}

Tween to(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& end,
         float duration) {
    TweenManager* manager = running();
    return manager ? manager->to(std::move(get), std::move(set), end, duration) : Tween{};
}

Tween to(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, const glm::vec4& end,
         float duration) {
    TweenManager* manager = running();
    return manager ? manager->to(std::move(get), std::move(set), end, duration) : Tween{};
}

Tween to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
         float duration) {
    TweenManager* manager = running();
    return manager ? manager->to(std::move(get), std::move(set), end, duration) : Tween{};
}

Tween to(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set, const glm::quat& end,
         float duration) {
    TweenManager* manager = running();
    return manager ? manager->to(std::move(get), std::move(set), end, duration) : Tween{};
}

Tween rotate(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
             const glm::vec3& endDegrees, float duration, RotateMode mode) {
    TweenManager* manager = running();
    return manager ? manager->rotate(std::move(get), std::move(set), endDegrees, duration, mode) : Tween{};
}

// Takes an amount to turn by, where rotate takes the angles to end at. Blendable tweens add each
// step's change to the current rotation, so several can act on one object.
Tween rotateBlendable(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                      const glm::vec3& byDegrees, float duration) {
    TweenManager* manager = running();
    return manager ? manager->rotateBlendable(std::move(get), std::move(set), byDegrees, duration) : Tween{};
}

// The follower is moved into the manager, while the description is passed by const reference and
// stays the caller's.
Tween path(PathFollower follower, const PathDesc& path, float duration) {
    TweenManager* manager = running();
    return manager ? manager->path(std::move(follower), path, duration) : Tween{};
}

int killAll(const void* target, bool complete) {
    // Does not use running(): without a world there are no tweens to kill, so 0 is a true answer
    // and an error about creating tweens would mislead.
    TweenManager* manager = World::hasCurrent() ? &managerOf(World::current()) : nullptr;
    return manager ? manager->killAll(target, complete) : 0;
}

int killById(std::string_view id, bool complete) {
    TweenManager* manager = World::hasCurrent() ? &managerOf(World::current()) : nullptr;
    return manager ? manager->killById(id, complete) : 0;
}

}  // namespace engine::tween
