#pragma once

#include <glm/gtc/quaternion.hpp>

namespace engine {

// A short shake of what a camera shows, added when the frame is drawn and never to the
// camera's transform: aiming, rays and the scope keep the steady view.
struct CameraShake {
    float strengthDegrees = 0.0f;  // the largest turn, at the start
    float seconds = 0.0f;          // game time the shake lasts
    double startedAt = 0.0;        // game time it started

    // The turn at game time now: a fast wobble in pitch, yaw and roll that eases out to none
    // at the end; none before the start, after the end or for a shake of no strength.
    glm::quat turnAt(double now) const;
};

}  // namespace engine
