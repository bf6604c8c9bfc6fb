#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Gamepads as the game reads them: buttons, two sticks and two triggers of every connected pad,
// taken together (any pad's button counts, the stick pushed furthest wins), so a second pad or
// a pad plugged in mid-game simply works.
namespace engine::input {

// The kind of device the player used last (the mouse, a keyboard, a gamepad, a finger), so
// prompts can name its controls. Pointer (the mouse) until the player uses another.
enum class Device : uint8_t { Pointer, Keyboard, Gamepad, Touch };

enum class GamepadButton : uint8_t {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};
inline constexpr int kGamepadButtonCount = 12;

// Sticks from -1 to 1 (x right, y up); triggers from 0 (released) to 1 (fully pulled).
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

// The gamepads of one world: the host (or a test's fake device) queues connections, buttons
// and axes; latch() applies them at the start of a frame, so a press reads as "down" for
// exactly one frame. A pad that disconnects lets go of everything it held.
class Gamepads {
public:
    // Host side.
    void connect(int32_t pad);
    void disconnect(int32_t pad);
    void press(int32_t pad, GamepadButton button);
    void release(int32_t pad, GamepadButton button);
    // Values outside the axis's range are clamped; a value that is not a number is ignored.
    void moveAxis(int32_t pad, GamepadAxis axis, float value);

    // Applies what was queued since the last latch.
    void latch();
    // True when something arrived in the last latch (a press or an axis moved), so the prompts
    // can follow the device in use.
    bool usedThisFrame() const { return used_; }

    // Game side.
    int connectedCount() const { return static_cast<int>(pads_.size()); }
    bool buttonDown(GamepadButton button) const { return bits(button) & kDown; }
    bool buttonUp(GamepadButton button) const { return bits(button) & kUp; }
    bool buttonHeld(GamepadButton button) const { return bits(button) & kHeld; }
    float axis(GamepadAxis axis) const;

private:
    enum Bits : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    enum class EventKind : uint8_t { Connect, Disconnect, Press, Release, Axis };
    struct Event {
        EventKind kind;
        int32_t pad = 0;
        uint8_t index = 0;
        float value = 0.0f;
    };
    struct Pad {
        int32_t id = 0;
        std::array<bool, kGamepadButtonCount> held{};
        std::array<float, kGamepadAxisCount> axes{};
    };

    uint8_t bits(GamepadButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
    Pad* find(int32_t pad);
    void apply(const Event& event);
    void recomputeHeld();

    std::vector<Event> queue_;
    std::vector<Pad> pads_;
    std::array<uint8_t, kGamepadButtonCount> buttons_{};
    bool used_ = false;
};

}  // namespace engine::input
