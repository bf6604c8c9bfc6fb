#pragma once

#include <glm/vec2.hpp>

// Aiming with a gamepad's right stick or the arrow keys (or WASD): a push becomes the drag the
// aimer would get, in screen pixels, so sensitivity, invert and limits apply the same way.
// Pushes inside the dead zone do nothing; past it the speed grows with the push (squared, for
// fine aim near the centre), and a push held near full speeds up over kRampSeconds, so a long
// turn is quick and a small correction stays slow.
class StickAim {
public:
    // Sticks at rest drift this far from the centre.
    static constexpr float kDeadZone = 0.15f;
    // Drag pixels per second at a full push, before and after the speed-up.
    static constexpr float kPixelsPerSecond = 600.0f;
    static constexpr float kFastPixelsPerSecond = 1500.0f;
    static constexpr float kRampSeconds = 0.6f;
    // A push at least this far counts as held near full.
    static constexpr float kFullPush = 0.9f;

    // The drag in pixels for a push (x right, y up, each -1..1) held for `seconds`.
    glm::vec2 step(glm::vec2 push, float seconds);

    // The push of the arrow keys and WASD, and of the right stick, whichever is larger.
    static glm::vec2 currentPush();

private:
    float heldFull_ = 0.0f;
};
