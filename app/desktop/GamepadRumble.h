#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/media/Haptics.h"

namespace app {

// One rumble of a gamepad: the strength of its two motors (0..65535) and how long it lasts.
struct Rumble {
    std::uint16_t lowFrequency = 0;
    std::uint16_t highFrequency = 0;
    std::uint32_t milliseconds = 0;
};

// How each kind of pulse feels on a gamepad; None is no rumble at all.
Rumble rumbleFor(engine::haptics::HapticType type);
// The plain vibration: both motors, about half a second.
Rumble vibrationRumble();

// Plays the game's haptic pulses as rumbles of one gamepad (it does not own the gamepad).
class GamepadRumbleBackend : public engine::haptics::Backend {
public:
    explicit GamepadRumbleBackend(SDL_GameController* gamepad) : gamepad_(gamepad) {}

    void play(engine::haptics::HapticType type) override { rumble(rumbleFor(type)); }
    void vibrate() override { rumble(vibrationRumble()); }

private:
    void rumble(const Rumble& r);

    SDL_GameController* gamepad_;
    bool saidCannotRumble_ = false;
};

// Keeps the first gamepad plugged in open and makes its rumble the haptics backend while it is
// there; without one the haptics go back to the recorder.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's gamepad part and opens a gamepad already plugged in; false (with a log line)
    // when there is no gamepad support.
    bool start();
    // Follows gamepads being plugged in and out.
    void handle(const SDL_Event& event);
    bool hasGamepad() const { return gamepad_ != nullptr; }

private:
    void open(int deviceIndex);
    void close();

    SDL_GameController* gamepad_ = nullptr;
    bool started_ = false;
};

}  // namespace app
