/*
 * Sends haptic pulses to one process-wide backend, with a single on/off flag checked in play and
 * vibrate. Calls made directly on backend() bypass that flag.
 */
#include "engine/media/Haptics.h"

#include "engine/core/StaticReset.h"

namespace engine::haptics {
namespace {

// Each number must equal the enumerator's position in HapticType, since nameOf matches on it.
constexpr EnumName kTypeNames[] = {
    {"Selection", 0},   {"Success", 1},      {"Warning", 2},     {"Failure", 3},
    {"LightImpact", 4}, {"MediumImpact", 5}, {"HeavyImpact", 6}, {"None", 7},
};

// A function-local static is built on first use, so other static initializers may call in safely.
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> backend = std::make_unique<RecorderBackend>();
    return backend;
}

bool& enabledFlag() {
    static bool enabled = true;
    return enabled;
}

const StaticReset resetBackend([] {
    setBackend(nullptr);
    enabledFlag() = true;
});

}  // namespace

std::span<const EnumName> enumNames(HapticType) { return kTypeNames; }

const char* nameOf(HapticType type) {
    for (const EnumName& entry : kTypeNames) {
        if (entry.value == static_cast<int64_t>(type)) return entry.name;
    }
    return "None";
}

void play(HapticType type) {
    if (enabledFlag()) backend().play(type);
}

void vibrate() {
    if (enabledFlag()) backend().vibrate();
}

void setEnabled(bool on) { enabledFlag() = on; }

bool isEnabled() { return enabledFlag(); }

// Replacing the pointer destroys the old backend, so references from backend() or recorder() end
// here.
void setBackend(std::unique_ptr<Backend> next) {
    current() = next ? std::move(next) : std::make_unique<RecorderBackend>();
}

Backend& backend() { return *current(); }

RecorderBackend* recorder() { return dynamic_cast<RecorderBackend*>(current().get()); }

}  // namespace engine::haptics
