#pragma once

#include "engine/media/Haptics.h"

namespace app::web {

// Plays the game's haptic pulses through the browser: a gamepad's rumble where the browser
// drives one, else the phone's vibration (navigator.vibrate); where it has neither, nothing.
class WebHapticsBackend : public engine::haptics::Backend {
public:
    void play(engine::haptics::HapticType type) override;
    void vibrate() override;
};

// How long a pulse of the type lasts in milliseconds and how strong it is (0..1); None is 0 ms.
struct Pulse {
    int milliseconds = 0;
    double strength = 0.0;
};
Pulse pulseFor(engine::haptics::HapticType type);

}  // namespace app::web
