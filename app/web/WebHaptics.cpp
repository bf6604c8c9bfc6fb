/*
 * Turns haptic requests into a length and a strength for the page's seaguardHaptics object: play
 * looks the type up in pulseFor, while vibrate sends one fixed pulse.
 */
#include "app/web/WebHaptics.h"

#include <emscripten.h>

namespace app::web {
namespace {

EM_JS(void, pulseInBrowser, (int milliseconds, double strength),
      { Module.seaguardHaptics.pulse(milliseconds, strength); });

}  // namespace

Pulse pulseFor(engine::haptics::HapticType type) {
    using engine::haptics::HapticType;
    switch (type) {
        case HapticType::Selection: return {15, 0.2};
        case HapticType::Success: return {60, 0.4};
        case HapticType::Warning: return {100, 0.5};
        case HapticType::Failure: return {200, 0.7};
        case HapticType::LightImpact: return {25, 0.3};
        case HapticType::MediumImpact: return {45, 0.5};
        case HapticType::HeavyImpact: return {80, 0.8};
        case HapticType::None: return {};
    }
    return {};
}

void WebHapticsBackend::play(engine::haptics::HapticType type) {
    const Pulse pulse = pulseFor(type);
    // A type that pulseFor gives no length, such as None, stops here and never reaches the page;
    // HeavyImpact goes out as 80 ms at 0.8.
    if (pulse.milliseconds > 0) pulseInBrowser(pulse.milliseconds, pulse.strength);
}

void WebHapticsBackend::vibrate() { pulseInBrowser(400, 0.8); }

}  // namespace app::web
