/*
 * Turns haptic pulses into rumbles of one gamepad and swaps the haptics backend as that gamepad
 * comes and goes. Gamepads owns the open controller and lends its pointer to the backend, so open
 * installs the backend last and close removes it first. After start, handle has to receive the
 * device events to follow changes.
 */
#include "app/desktop/GamepadRumble.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace app {

using engine::haptics::HapticType;

// Strengths are shares of 0xFFFF: the heavy impact's 0xC000 is about 75% on the low motor. From
// light to heavy impact both strength and length grow.
Rumble rumbleFor(HapticType type) {
    switch (type) {
        case HapticType::Selection: return {0x1000, 0x3000, 20};
        case HapticType::Success: return {0x3000, 0x6000, 80};
        case HapticType::Warning: return {0x6000, 0x6000, 120};
        case HapticType::Failure: return {0xA000, 0x8000, 220};
        case HapticType::LightImpact: return {0x2800, 0x4000, 35};
        case HapticType::MediumImpact: return {0x6000, 0x7000, 60};
        case HapticType::HeavyImpact: return {0xC000, 0xA000, 90};
        case HapticType::None: return {};
    }
    // Reached only by a value outside the listed types, which gives no rumble.
    return {};
}

Rumble vibrationRumble() { return {0xB000, 0xB000, 400}; }

void GamepadRumbleBackend::rumble(const Rumble& r) {
    // A new rumble replaces the one that is running, so an empty one is not sent: it would cut
    // that short.
    if (r.milliseconds == 0) return;
    if (SDL_GameControllerRumble(gamepad_, r.lowFrequency, r.highFrequency, r.milliseconds) == 0) return;
    // Logged once for each backend, not at every pulse.
    if (!saidCannotRumble_)
        engine::log::info(std::string("The gamepad cannot rumble (") + SDL_GetError() + "); haptics are off");
    saidCannotRumble_ = true;
}

// The gamepad is closed while SDL's part still runs, and that part is quit only if start
// succeeded, because SDL counts starts and quits.
Gamepads::~Gamepads() {
    close();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log::info(std::string("No gamepad support (") + SDL_GetError() + "); haptics are off");
        return false;
    }
    started_ = true;
    // Stops at the first gamepad that opens; a failed open leaves gamepad_ null, so the next one
    // is tried.
    for (int i = 0; i < SDL_NumJoysticks() && gamepad_ == nullptr; ++i)
        if (SDL_IsGameController(i)) open(i);
    return true;
}

void Gamepads::handle(const SDL_Event& event) {
    // While one gamepad is held, further ones are ignored, including SDL's announcement of the one
    // start already opened.
    if (event.type == SDL_CONTROLLERDEVICEADDED && gamepad_ == nullptr) {
        open(event.cdevice.which);
        return;
    }
    if (event.type != SDL_CONTROLLERDEVICEREMOVED || gamepad_ == nullptr) return;
    // For removals `which` is the instance id, not the device index.
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) != event.cdevice.which) return;
    engine::log::info("Gamepad unplugged; haptics are off");
    close();
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* gamepad = SDL_GameControllerOpen(deviceIndex);
    if (gamepad == nullptr) {
        engine::log::warning(std::string("Cannot open the gamepad: ") + SDL_GetError() + "; haptics are off");
        return;
    }
    gamepad_ = gamepad;
    // SDL may have no name for it, and a null pointer must not be added to a string.
    const char* name = SDL_GameControllerName(gamepad);
    engine::log::info(std::string("Gamepad ") + (name != nullptr ? name : "without a name") +
                      ": haptic pulses rumble it");
    engine::haptics::setBackend(std::make_unique<GamepadRumbleBackend>(gamepad));
}

void Gamepads::close() {
    if (gamepad_ == nullptr) return;
    // The backend points at the gamepad, so it goes first.
    engine::haptics::setBackend(nullptr);
    SDL_GameControllerClose(gamepad_);
    gamepad_ = nullptr;
}

}  // namespace app
