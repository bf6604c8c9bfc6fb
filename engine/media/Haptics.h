#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Reflect.h"

namespace engine::haptics {

// The kinds of pulse the game asks for, in the haptics library's own order; None is a pulse
// that is felt as nothing.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

// The names scene data uses for the haptic types.
std::span<const EnumName> enumNames(HapticType);
// The type's name as scene data spells it ("LightImpact").
const char* nameOf(HapticType type);

// What makes the player feel a pulse: a gamepad's rumble on the desktop, the phone's haptics
// library, or a recorder for tests and headless runs. Backends treat None as nothing to feel.
class Backend {
public:
    virtual ~Backend() = default;
    // Plays one pulse of the type.
    virtual void play(HapticType type) = 0;
    // Plays the device's plain vibration.
    virtual void vibrate() = 0;
};

// One pulse the game asked for: a typed pulse, or the plain vibration.
struct HapticRecord {
    HapticType type = HapticType::None;
    bool vibration = false;
    friend bool operator==(const HapticRecord&, const HapticRecord&) = default;
};

// Notes every pulse instead of playing it; the backend a new world starts with.
class RecorderBackend : public Backend {
public:
    void play(HapticType type) override { played_.push_back({type, false}); }
    void vibrate() override { played_.push_back({HapticType::None, true}); }

    // Every pulse so far, oldest first.
    const std::vector<HapticRecord>& played() const { return played_; }
    void clear() { played_.clear(); }

private:
    std::vector<HapticRecord> played_;
};

// Plays a pulse of the type on the current backend.
void play(HapticType type);
// Plays the plain vibration on the current backend.
void vibrate();

// The player's vibration switch: while off, pulses and vibrations are dropped before any backend.
void setEnabled(bool on);
bool isEnabled();

// Replaces the backend (the desktop host installs the gamepad one); nullptr goes back to a
// fresh recorder. Every new world starts again with a fresh recorder.
void setBackend(std::unique_ptr<Backend> backend);
Backend& backend();
// The current backend when it is the recorder, else nullptr.
RecorderBackend* recorder();

}  // namespace engine::haptics
