#pragma once

#include "engine/core/Component.h"

// Named haptic pulses over the platform's haptics library. The pulses are class-wide and keep
// no state; the component only marks the scene that offers them.
class HapticTouch : public engine::Component {
public:
    inline static HapticTouch* instance = nullptr;

    // Publishes instance.
    void onCreate() override;
    void onDestroy() override;

    // The device's plain vibration.
    static void SimpleVibrate();
    // A medium impact, for heavy guns.
    static void RigidVibration();
    // A light impact, for each bullet of a burst.
    static void LightVibration();
    // A success pulse.
    static void WinVibration();
    // A failure pulse: a fired shot, a launched rocket, a destroyed target.
    static void FailVibration();
    // Kept for callers of a continuous rumble; the game has none, so it does nothing.
    static void ContinuousVibration();
    // Kept for callers of a continuous rumble; the game has none, so it does nothing.
    static void StopContinuousVibration();
};
