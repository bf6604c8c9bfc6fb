#pragma once

#include <functional>
#include <string_view>

#include "engine/tween/TweenManager.h"

// The tweens of the current world: each function forwards to its TweenManager (see there
// for what they do). Without a world they log an error and return a handle that stays quiet.
namespace engine::tween {

Tween to(float& value, float end, float duration);
Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween to(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set, const glm::vec2& end,
         float duration);
Tween to(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& end,
         float duration);
Tween to(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, const glm::vec4& end,
         float duration);
Tween to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end, float duration);
Tween to(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set, const glm::quat& end,
         float duration);
Tween rotate(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
             const glm::vec3& endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween rotateBlendable(std::function<glm::quat()> get, std::function<void(const glm::quat&)> set,
                      const glm::vec3& byDegrees, float duration);
Tween path(PathFollower follower, const PathDesc& path, float duration);

// Kills every tween of the target; complete = true first jumps each to its end (with on-complete).
int killAll(const void* target, bool complete = false);
// Kills every tween with that id.
int killById(std::string_view id, bool complete = false);

}  // namespace engine::tween
