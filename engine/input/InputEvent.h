#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine::input {

class InputSystem;

// One thing the host told a world's input, as plain data, so a run's input can be kept and fed
// again exactly as it came (a replay). Positions are window pixels from the bottom left.
struct InputEvent {
    enum class Kind : uint8_t {
        PointerMove,
        PointerPress,
        PointerRelease,
        SecondaryPress,
        SecondaryRelease,
        Touch,
        KeyPress,
        KeyRelease,
        Wheel,
        PadConnect,
        PadDisconnect,
        PadPress,
        PadRelease,
        PadAxis,
        FocusLost,
        ScreenSize,
    };
    static constexpr int kKindCount = 16;

    Kind kind = Kind::PointerMove;
    // Pointer and touch position, or the screen size.
    glm::vec2 position{0.0f};
    // Finger id or gamepad id.
    int32_t id = 0;
    // Touch phase, key, gamepad button or axis, by number.
    uint8_t code = 0;
    // Wheel steps or axis value.
    float value = 0.0f;

    bool operator==(const InputEvent&) const = default;
};

// Feeds one event to a world's input as the host would have (watchers see it too).
void send(InputSystem& input, const InputEvent& event);

}  // namespace engine::input
