#pragma once

#include "engine/media/Haptics.h"

// The toolkit's haptic pulses, class-level. Types are the platform's (Selection, Success, ...).
class HapticUtil {
public:
    using HapticTypes = engine::haptics::HapticType;

    // Plays the haptic at once (no plain vibration on devices without haptics).
    static void Haptic(HapticTypes haptic = HapticTypes::Selection);
    // Plays the haptic only when `frequency` seconds of game time have passed since the last one
    // played here, so a stream of calls gives at most one pulse per `frequency`.
    static void LimitedHaptic(float frequency = 0.2f, HapticTypes haptic = HapticTypes::Selection);
    // Six pulses a quarter second apart on real time, so they play while the game is paused.
    static void SuccessHaptic(HapticTypes haptic = HapticTypes::Success);

    // Seconds of game time of the last limited haptic played.
    static float lastLimitedHaptic;
};
