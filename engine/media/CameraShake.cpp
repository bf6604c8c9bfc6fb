#include "engine/media/CameraShake.h"

#include <cmath>

namespace engine {
namespace {

// Wobbles per second of each axis; unrelated rates so the motion does not read as a circle.
constexpr float kPitchRate = 31.0f;
constexpr float kYawRate = 23.0f;
constexpr float kRollRate = 17.0f;
constexpr float kRollShare = 0.5f;

}  // namespace

glm::quat CameraShake::turnAt(double now) const {
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    if (!(strengthDegrees > 0.0f) || !(seconds > 0.0f)) return none;
    const float t = static_cast<float>(now - startedAt);
    if (t < 0.0f || t >= seconds) return none;
    const float left = 1.0f - t / seconds;
    const float amount = strengthDegrees * left * left;
    const glm::vec3 degrees(amount * std::sin(t * kPitchRate), amount * std::sin(t * kYawRate + 1.3f),
                            amount * kRollShare * std::sin(t * kRollRate + 2.1f));
    return glm::quat(glm::radians(degrees));
}

}  // namespace engine
