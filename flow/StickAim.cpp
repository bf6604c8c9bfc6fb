/*
 * Turns the keys and the right stick into a drag in pixels for one frame. currentPush picks the
 * larger push and caps its length at 1; step then shapes it by dead zone, squared strength and
 * ramp. The time held near full lives in heldFull_ between calls, so step must also see the frames
 * with no push, or the ramp would not reset.
 */
#include "flow/StickAim.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {

using engine::input::Key;

float keyAxis(const engine::input::InputSystem& input, Key negative, Key negativeAlt, Key positive,
              Key positiveAlt) {
    const bool minus = input.keyHeld(negative) || input.keyHeld(negativeAlt);
    const bool plus = input.keyHeld(positive) || input.keyHeld(positiveAlt);
    return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

}  // namespace

glm::vec2 StickAim::step(glm::vec2 push, float seconds) {
    const float length = glm::length(push);
    if (length <= kDeadZone || seconds <= 0.0f) {
        heldFull_ = 0.0f;
        return glm::vec2(0.0f);
    }
    // Strength starts from 0 at the dead zone's edge, so there is no jump: a push of 0.575 gives
    // 0.425 / 0.85 = 0.5, squared 0.25, or 150 pixels per second before any ramp.
    const float strength = std::min(1.0f, (length - kDeadZone) / (1.0f - kDeadZone));
    heldFull_ = length >= kFullPush ? heldFull_ + seconds : 0.0f;
    const float ramp = std::min(1.0f, heldFull_ / kRampSeconds);
    const float speed = kPixelsPerSecond + (kFastPixelsPerSecond - kPixelsPerSecond) * ramp;
    return push / length * (strength * strength * speed * seconds);
}

glm::vec2 StickAim::currentPush() {
    // Read every frame: the world's input is looked up once, not for each key.
    const engine::input::InputSystem& input = engine::input::inputOf(engine::World::current());
    const glm::vec2 keys{keyAxis(input, Key::Left, Key::A, Key::Right, Key::D),
                         keyAxis(input, Key::Down, Key::S, Key::Up, Key::W)};
    const glm::vec2 stick{input.gamepads().axis(engine::input::GamepadAxis::RightX),
                          input.gamepads().axis(engine::input::GamepadAxis::RightY)};
    const glm::vec2 push = glm::length(keys) > glm::length(stick) ? keys : stick;
    const float length = glm::length(push);
    // Two keys together have length 1.41; cut to 1, a diagonal aims no faster than a single key.
    return length > 1.0f ? push / length : push;
}
