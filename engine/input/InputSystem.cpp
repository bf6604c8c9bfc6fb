/*
 * Collects host events between frames and turns them into the steady per-frame state that game
 * code reads. Each host call first passes admit(), which may refuse it or show it to a watcher;
 * most are then checked and queued, and latch() applies the queue in order of arrival. Pads keep
 * their own queue in gamepads_, which latch() runs after this one. Fingers are tracked on their
 * own, and one of them at a time also drives the primary pointer. The screen size skips the queue
 * and changes at once.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::input {

namespace {

bool isFinite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void InputSystem::frameStart(World& world) { latch(world.clock().frameCount); }

// Starts a new frame of input: clears what lasted one frame, keeps what is still held, then plays
// the queued events over that.
void InputSystem::latch(int64_t frame) {
    // A second call for the same frame must do nothing, or it would wipe the down and up flags
    // before the game has read them.
    if (frame == latchedFrame_) return;
    latchedFrame_ = frame;

    pointer_.down = false;
    pointer_.up = false;
    // Drops the down and up bits, which last one frame, and keeps the held bit.
    secondary_ &= kHeld;
    for (uint8_t& bits : keys_) bits &= kHeld;
    wheel_ = 0.0f;
    // A lifted finger stays listed for the frame in which it ended and goes here. This must come
    // before the loop below, which would turn Ended into Stationary and leave the finger on the
    // screen.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;

    // Walk by index: nothing here queues, but the queue is cleared only after the pass.
    for (size_t i = 0; i < queue_.size(); ++i) {
        const Event& e = queue_[i];
        switch (e.kind) {
            case EventKind::PointerMove:
            case EventKind::PointerPress:
            case EventKind::PointerRelease: applyPointer(e.kind, e.position); break;
            case EventKind::SecondaryPress:
                applyButton(secondary_, true);
                lastDevice_ = Device::Pointer;
                break;
            case EventKind::SecondaryRelease: applyButton(secondary_, false); break;
            case EventKind::Touch: applyTouch(e); break;
            case EventKind::KeyPress:
                applyKey(e.key, true);
                lastDevice_ = Device::Keyboard;
                break;
            case EventKind::KeyRelease: applyKey(e.key, false); break;
            // Steps add up within a frame: 1, 1 and -0.5 read as 1.5.
            case EventKind::Wheel: wheel_ += e.delta; break;
        }
    }
    queue_.clear();
    gamepads_.latch();
    // The flag moves from queued to current, so a lost focus reads true for one latched frame,
    // however many times it was reported.
    focusLost_ = focusLostQueued_;
    focusLostQueued_ = false;
    // Runs after the queue, so a pad used in the same frame as a key or the mouse wins as the last
    // device.
    if (gamepads_.usedThisFrame()) lastDevice_ = Device::Gamepad;
}

// Shared by the mouse and the primary finger. A release does not use the position passed in, and
// it leaves `down` set, so a press and release in one frame both show.
void InputSystem::applyPointer(EventKind kind, glm::vec2 position) {
    if (kind == EventKind::PointerRelease) {
        if (!pointer_.held) return;
        pointer_.held = false;
        pointer_.up = true;
        return;
    }
    pointer_.position = position;
    // A press while already held just moves the pointer; it gives no second `down`.
    if (kind != EventKind::PointerPress || pointer_.held) return;
    lastDevice_ = Device::Pointer;
    pointer_.held = true;
    pointer_.down = true;
}

void InputSystem::applyTouch(const Event& e) {
    // Ended entries are skipped, so an id that lifts and lands again within one frame gets a new
    // entry beside the old one.
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.id == e.id && t.phase != TouchPhase::Ended; });
    const bool primary = primaryTouch_ && *primaryTouch_ == e.id;
    switch (e.phase) {
        case TouchPhase::Began:
            if (it != touches_.end()) {
                log::warning("Touch " + std::to_string(e.id) + " began twice; taken as a move");
                it->position = e.position;
                if (primary) applyPointer(EventKind::PointerMove, e.position);
                return;
            }
            touches_.push_back({e.id, e.position, TouchPhase::Began});
            lastDevice_ = Device::Touch;
            // Only a finger that lands while no other drives the pointer becomes the pointer,
            // so a second finger never starts a press of its own.
            if (!primaryTouch_) {
                primaryTouch_ = e.id;
                applyPointer(EventKind::PointerPress, e.position);
                // The press the finger makes is the finger's, not the mouse's.
                lastDevice_ = Device::Touch;
            }
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (it == touches_.end()) {
                log::warning("Touch " + std::to_string(e.id) + " moved before it began; ignored");
                return;
            }
            it->position = e.position;
            // A finger that lands and moves in the same frame stays Began, so the game does not
            // miss its start.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            if (primary) applyPointer(EventKind::PointerMove, e.position);
            return;
        case TouchPhase::Ended:
            if (it == touches_.end()) {
                log::warning("Touch " + std::to_string(e.id) + " ended before it began; ignored");
                return;
            }
            it->position = e.position;
            it->phase = TouchPhase::Ended;
            if (!primary) return;
            // The move comes first because a release carries no position of its own; the pointer
            // then comes up where the finger lifted.
            applyPointer(EventKind::PointerMove, e.position);
            applyPointer(EventKind::PointerRelease, e.position);
            // Fingers already down do not take over the pointer. The next one to land does.
            primaryTouch_.reset();
            return;
    }
}

// Indexes without a check: pressKey and releaseKey queue a key only after isValidKey has passed
// it.
void InputSystem::applyKey(Key key, bool press) { applyButton(keys_[static_cast<size_t>(key)], press); }

// Repeated presses and stray releases change nothing, so key repeat gives no new `down`. A press
// and release in one frame leave kDown and kUp set and kHeld clear.
void InputSystem::applyButton(uint8_t& bits, bool press) {
    if (press) {
        if (bits & kHeld) return;
        bits |= kHeld | kDown;
        return;
    }
    if (!(bits & kHeld)) return;
    bits = static_cast<uint8_t>((bits & ~kHeld) | kUp);
}

void InputSystem::movePointer(glm::vec2 position) {
    // admit() runs before the check, so the watcher also sees events that are then ignored; on
    // replay they meet the same check again.
    if (!admit({.kind = InputEvent::Kind::PointerMove, .position = position})) return;
    if (!isFinite(position)) {
        log::warning("Pointer moved to a position that is not a number; ignored");
        return;
    }
    queue_.push_back({.kind = EventKind::PointerMove, .position = position});
}

void InputSystem::pressPointer(glm::vec2 position) {
    if (!admit({.kind = InputEvent::Kind::PointerPress, .position = position})) return;
    if (!isFinite(position)) {
        log::warning("Pointer pressed at a position that is not a number; ignored");
        return;
    }
    queue_.push_back({.kind = EventKind::PointerPress, .position = position});
}

void InputSystem::releasePointer() {
    if (admit({.kind = InputEvent::Kind::PointerRelease}))
        queue_.push_back({.kind = EventKind::PointerRelease});
}

void InputSystem::pressSecondaryPointer() {
    if (admit({.kind = InputEvent::Kind::SecondaryPress}))
        queue_.push_back({.kind = EventKind::SecondaryPress});
}

void InputSystem::releaseSecondaryPointer() {
    if (admit({.kind = InputEvent::Kind::SecondaryRelease}))
        queue_.push_back({.kind = EventKind::SecondaryRelease});
}

void InputSystem::loseFocus() {
    // Kept as a flag outside the queue, so its order among the frame's other events is lost. Held
    // keys and buttons are not let go here.
    if (admit({.kind = InputEvent::Kind::FocusLost})) focusLostQueued_ = true;
}

void InputSystem::connectGamepad(int32_t pad) {
    if (admit({.kind = InputEvent::Kind::PadConnect, .id = pad})) gamepads_.connect(pad);
}

void InputSystem::disconnectGamepad(int32_t pad) {
    if (admit({.kind = InputEvent::Kind::PadDisconnect, .id = pad})) gamepads_.disconnect(pad);
}

void InputSystem::pressGamepadButton(int32_t pad, GamepadButton button) {
    if (admit({.kind = InputEvent::Kind::PadPress, .id = pad, .code = static_cast<uint8_t>(button)}))
        gamepads_.press(pad, button);
}

void InputSystem::releaseGamepadButton(int32_t pad, GamepadButton button) {
    if (admit({.kind = InputEvent::Kind::PadRelease, .id = pad, .code = static_cast<uint8_t>(button)}))
        gamepads_.release(pad, button);
}

void InputSystem::moveGamepadAxis(int32_t pad, GamepadAxis axis, float value) {
    if (admit({.kind = InputEvent::Kind::PadAxis,
               .id = pad,
               .code = static_cast<uint8_t>(axis),
               .value = value}))
        gamepads_.moveAxis(pad, axis, value);
}

// Opens the input for one event, then puts the old state back rather than closing it, so replaying
// into an open input leaves it open.
void InputSystem::replay(const InputEvent& event) {
    const bool closed = closed_;
    closed_ = false;
    send(*this, event);
    closed_ = closed;
}

// The gate for host calls. While closed, an event is dropped without the watcher hearing of it;
// otherwise the watcher is told before the event is queued or applied.
bool InputSystem::admit(const InputEvent& event) {
    if (closed_) return false;
    if (watcher_) watcher_(event);
    return true;
}

void InputSystem::touch(int32_t id, glm::vec2 position, TouchPhase phase) {
    if (!admit({.kind = InputEvent::Kind::Touch,
                .position = position,
                .id = id,
                .code = static_cast<uint8_t>(phase)}))
        return;
    if (!isFinite(position)) {
        log::warning("Touch " + std::to_string(id) + " at a position that is not a number; ignored");
        return;
    }
    queue_.push_back({.kind = EventKind::Touch, .position = position, .id = id, .phase = phase});
}

void InputSystem::pressKey(Key key) {
    if (!admit({.kind = InputEvent::Kind::KeyPress, .code = static_cast<uint8_t>(key)})) return;
    if (!isValidKey(key)) {
        log::warning("Key press with an unknown key code " + std::to_string(static_cast<int>(key)) +
                     "; ignored");
        return;
    }
    queue_.push_back({.kind = EventKind::KeyPress, .key = key});
}

void InputSystem::releaseKey(Key key) {
    if (!admit({.kind = InputEvent::Kind::KeyRelease, .code = static_cast<uint8_t>(key)})) return;
    if (!isValidKey(key)) {
        log::warning("Key release with an unknown key code " + std::to_string(static_cast<int>(key)) +
                     "; ignored");
        return;
    }
    queue_.push_back({.kind = EventKind::KeyRelease, .key = key});
}

void InputSystem::scrollWheel(float delta) {
    if (!admit({.kind = InputEvent::Kind::Wheel, .value = delta})) return;
    if (!std::isfinite(delta)) {
        log::warning("Wheel delta is not a number; ignored");
        return;
    }
    queue_.push_back({.kind = EventKind::Wheel, .delta = delta});
}

void InputSystem::setScreenSize(glm::vec2 pixels) {
    if (!admit({.kind = InputEvent::Kind::ScreenSize, .position = pixels})) return;
    // NaN is caught by isFinite, since comparing it with 1 would be false. A refused size, such as
    // 0x0, leaves the previous one in place.
    if (!isFinite(pixels) || pixels.x < 1.0f || pixels.y < 1.0f) {
        log::warning("Screen size " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) +
                     " is not a window size; keeping " + std::to_string(screenSize_.x) + "x" +
                     std::to_string(screenSize_.y));
        return;
    }
    screenSize_ = pixels;
}

Touch InputSystem::touch(int index) const {
    // A bad index gives a default Touch and a warning instead of a read outside the list.
    if (index < 0 || index >= touchCount()) {
        log::warning("Touch " + std::to_string(index) + " asked for while " + std::to_string(touchCount()) +
                     " touches are down; check touchCount() first");
        return {};
    }
    return touches_[static_cast<size_t>(index)];
}

uint8_t InputSystem::keyBits(Key key) const {
    // The key comes straight from the caller here, so it is checked before indexing; an unknown
    // one reads as not down, up or held.
    if (!isValidKey(key)) return 0;
    return keys_[static_cast<size_t>(key)];
}

InputSystem& inputOf(World& world) { return world.system<InputSystem>(); }

}  // namespace engine::input
