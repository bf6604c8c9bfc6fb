/*
 * Queues gamepad events and merges all pads into one set of button bits per latch. The host-side
 * calls only append to queue_; latch() clears the old down and up bits, applies the events in
 * order to the per-pad state and then derives the shared held and up bits from it. Order matters,
 * since recomputeHeld() needs both the earlier held bits and the new down bits.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::input {

namespace {

bool isTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

}  // namespace

void Gamepads::connect(int32_t pad) { queue_.push_back({.kind = EventKind::Connect, .pad = pad}); }

void Gamepads::disconnect(int32_t pad) { queue_.push_back({.kind = EventKind::Disconnect, .pad = pad}); }

void Gamepads::press(int32_t pad, GamepadButton button) {
    queue_.push_back({.kind = EventKind::Press, .pad = pad, .index = static_cast<uint8_t>(button)});
}

void Gamepads::release(int32_t pad, GamepadButton button) {
    queue_.push_back({.kind = EventKind::Release, .pad = pad, .index = static_cast<uint8_t>(button)});
}

void Gamepads::moveAxis(int32_t pad, GamepadAxis axis, float value) {
    if (!std::isfinite(value)) {
        log::warning("Gamepad " + std::to_string(pad) +
                     " axis moved to a value that is not a number; ignored");
        return;
    }
    const float lowest = isTrigger(axis) ? 0.0f : -1.0f;
    queue_.push_back({.kind = EventKind::Axis,
                      .pad = pad,
                      .index = static_cast<uint8_t>(axis),
                      .value = std::clamp(value, lowest, 1.0f)});
}

// The returned pointer is good only until pads_ next grows or shrinks.
Gamepads::Pad* Gamepads::find(int32_t pad) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == pad; });
    return it == pads_.end() ? nullptr : &*it;
}

void Gamepads::latch() {
    used_ = false;
    for (uint8_t& b : buttons_) b &= kHeld;
    for (const Event& e : queue_) apply(e);
    queue_.clear();
    recomputeHeld();
}

void Gamepads::apply(const Event& e) {
    if (e.kind == EventKind::Connect) {
        if (find(e.pad) == nullptr) pads_.push_back({.id = e.pad});
        return;
    }
    if (e.kind == EventKind::Disconnect) {
        // Its held flags go with it, so recomputeHeld() reports up for a button that no other pad
        // holds.
        std::erase_if(pads_, [&](const Pad& p) { return p.id == e.pad; });
        return;
    }
    // A pad the host never announced is taken as connected: its first event says it is there.
    Pad* pad = find(e.pad);
    if (pad == nullptr) {
        pads_.push_back({.id = e.pad});
        pad = &pads_.back();
    }
    switch (e.kind) {
        case EventKind::Press:
            // A repeated press from the same pad gives no new down, but a second pad pressing a
            // button the first holds does.
            if (!pad->held[e.index]) buttons_[e.index] |= kDown;
            pad->held[e.index] = true;
            used_ = true;
            return;
        case EventKind::Release: pad->held[e.index] = false; return;
        case EventKind::Axis:
            pad->axes[e.index] = e.value;
            // Small stick drift must not switch the prompts: 0.3 is stored but does not count as
            // use, 0.6 does.
            used_ = used_ || std::abs(e.value) > 0.5f;
            return;
        default: return;
    }
}

// A button stays held while at least one pad holds it: if two pads hold Start and one lets go, no
// up is reported.
void Gamepads::recomputeHeld() {
    for (size_t b = 0; b < buttons_.size(); ++b) {
        const bool held = std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.held[b]; });
        // A press and its release within one latch still reads as down and up.
        const bool was = buttons_[b] & (kHeld | kDown);
        if (was && !held) buttons_[b] |= kUp;
        buttons_[b] = static_cast<uint8_t>(held ? (buttons_[b] | kHeld) : (buttons_[b] & ~kHeld));
    }
}

float Gamepads::axis(GamepadAxis axis) const {
    float strongest = 0.0f;
    for (const Pad& p : pads_) {
        const float v = p.axes[static_cast<size_t>(axis)];
        // Magnitudes are compared but the sign is kept: -0.8 beats 0.5 and is returned as -0.8.
        if (std::abs(v) > std::abs(strongest)) strongest = v;
    }
    return strongest;
}

}  // namespace engine::input
