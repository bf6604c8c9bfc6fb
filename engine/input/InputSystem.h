#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine::input {

// The input of one world. The host queues events at any time; they take effect together
// when the next frame latches them (frame step 2), so a press reads as "down" for exactly one
// frame, even when its release arrived before the same latch.
class InputSystem : public WorldSystem {
public:
    void frameStart(World& world) override;

    // Applies the events queued since the last latch; later calls in the same frame do nothing,
    // so systems that read input at frame start can latch first whatever their order.
    void latch(int64_t frame);

    // Host side: queue events (positions in window pixels from the bottom left).
    void movePointer(glm::vec2 position);
    void pressPointer(glm::vec2 position);
    void releasePointer();
    // The secondary button (the right mouse button) went down / came up where the pointer is.
    void pressSecondaryPointer();
    void releaseSecondaryPointer();
    void touch(int32_t id, glm::vec2 position, TouchPhase phase);
    void pressKey(Key key);
    void releaseKey(Key key);
    void scrollWheel(float delta);
    // Takes effect at once: layout and drawing of this frame already use the new size.
    void setScreenSize(glm::vec2 pixels);
    // The window lost the keyboard focus (the player switched away); read as focusLost() for
    // one frame.
    void loseFocus();
    // A gamepad plugged in or out, its buttons and axes (taken by gamepads() in the next latch).
    void connectGamepad(int32_t pad);
    void disconnectGamepad(int32_t pad);
    void pressGamepadButton(int32_t pad, GamepadButton button);
    void releaseGamepadButton(int32_t pad, GamepadButton button);
    void moveGamepadAxis(int32_t pad, GamepadAxis axis, float value);
    // Sees every event the host side above is given, as it is given (a recorder keeps them);
    // an empty function stops watching.
    using Watcher = std::function<void(const InputEvent&)>;
    void setWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
    // Closed: the host side above ignores what it is told (watchers see nothing either), except
    // what comes through replay(): a replay plays its own input and no other.
    void setClosed(bool closed) { closed_ = closed; }
    bool isClosed() const { return closed_; }
    // Feeds an event even while closed.
    void replay(const InputEvent& event);
    // The gamepads, for the host to feed and the game to read.
    Gamepads& gamepads() { return gamepads_; }
    const Gamepads& gamepads() const { return gamepads_; }
    // Developer keys (shortcuts that change play, for testing) answer only when switched on.
    void setDebugKeys(bool on) { debugKeys_ = on; }

    // Game side: the state latched for this frame.
    glm::vec2 pointerPosition() const { return pointer_.position; }
    bool pointerDown() const { return pointer_.down; }
    bool pointerUp() const { return pointer_.up; }
    bool pointerHeld() const { return pointer_.held; }
    bool secondaryPointerDown() const { return secondary_ & kDown; }
    bool secondaryPointerUp() const { return secondary_ & kUp; }
    bool secondaryPointerHeld() const { return secondary_ & kHeld; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The i-th finger in the order they touched; an empty touch (with a warning) when out of range.
    Touch touch(int index) const;
    bool keyDown(Key key) const { return keyBits(key) & kDown; }
    bool keyUp(Key key) const { return keyBits(key) & kUp; }
    bool keyHeld(Key key) const { return keyBits(key) & kHeld; }
    bool debugKeyDown(Key key) const { return debugKeys_ && keyDown(key); }
    float wheel() const { return wheel_; }
    glm::vec2 screenSize() const { return screenSize_; }
    // The finger that drives the primary pointer, if a finger does.
    std::optional<int32_t> primaryTouch() const { return primaryTouch_; }
    bool focusLost() const { return focusLost_; }
    Device lastDevice() const { return lastDevice_; }

private:
    enum Bits : uint8_t { kHeld = 1, kDown = 2, kUp = 4 };
    enum class EventKind : uint8_t {
        PointerMove,
        PointerPress,
        PointerRelease,
        SecondaryPress,
        SecondaryRelease,
        Touch,
        KeyPress,
        KeyRelease,
        Wheel
    };
    struct Event {
        EventKind kind;
        glm::vec2 position{0.0f};
        int32_t id = 0;
        TouchPhase phase = TouchPhase::Began;
        Key key = Key::A;
        float delta = 0.0f;
    };
    struct Pointer {
        glm::vec2 position{0.0f};
        bool held = false;
        bool down = false;
        bool up = false;
    };

    uint8_t keyBits(Key key) const;
    void applyPointer(EventKind kind, glm::vec2 position);
    void applyTouch(const Event& event);
    void applyKey(Key key, bool press);
    static void applyButton(uint8_t& bits, bool press);

    std::vector<Event> queue_;
    Pointer pointer_;
    uint8_t secondary_ = 0;
    std::vector<Touch> touches_;
    // The finger that drives the primary pointer until it lifts.
    std::optional<int32_t> primaryTouch_;
    std::array<uint8_t, kKeyCount> keys_{};
    float wheel_ = 0.0f;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    int64_t latchedFrame_ = -1;
    bool debugKeys_ = false;
    Gamepads gamepads_;
    // False when the event is to be ignored (closed); tells the watcher otherwise.
    bool admit(const InputEvent& event);
    Watcher watcher_;
    bool closed_ = false;
    bool focusLostQueued_ = false;
    bool focusLost_ = false;
    Device lastDevice_ = Device::Pointer;
};

// The input of a world, made on first use.
InputSystem& inputOf(World& world);

}  // namespace engine::input
