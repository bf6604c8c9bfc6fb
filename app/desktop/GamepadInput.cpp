/*
 * Holds open the gamepads SDL reports and forwards their buttons and axes to engine::input,
 * labelled with SDL's instance id. Pads found by start and pads plugged in later both pass through
 * open, which skips one already held; SDL also announces pads that were there from the beginning,
 * so the same pad can arrive twice. The two free functions translate SDL's codes and readings, and
 * feed returns false for codes they do not map.
 */
#include "app/desktop/GamepadInput.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Feed.h"

namespace app {
namespace {

using engine::input::GamepadAxis;
using engine::input::GamepadButton;

// A button missing from this table, such as a stick click, never reaches the game: gamepadButtonOf
// returns false for it.
constexpr std::pair<Uint8, GamepadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
};

// The largest Sint16, so a stick pushed fully to the positive side reads exactly 1.
constexpr float kFullReading = 32767.0f;

}  // namespace

// Writes button only when it returns true; otherwise the caller's value stays as it was.
bool gamepadButtonOf(Uint8 sdlButton, GamepadButton& button) {
    for (const auto& [code, mapped] : kButtons) {
        if (code != sdlButton) continue;
        button = mapped;
        return true;
    }
    return false;
}

bool gamepadAxisOf(Uint8 sdlAxis, Sint16 reading, GamepadAxis& axis, float& value) {
    // The negative side reaches one step further: -32768 / 32767 is just below -1, so it is
    // clamped. A reading of 16384 gives about 0.5.
    const float scaled = std::max(-1.0f, static_cast<float>(reading) / kFullReading);
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            axis = GamepadAxis::LeftX;
            value = scaled;
            return true;
        // SDL's sticks count y downwards; the game's count up.
        case SDL_CONTROLLER_AXIS_LEFTY:
            // Negated after clamping, so a stick pushed fully up, -32768, becomes exactly 1.
            axis = GamepadAxis::LeftY;
            value = -scaled;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            axis = GamepadAxis::RightX;
            value = scaled;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            axis = GamepadAxis::RightY;
            value = -scaled;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            axis = GamepadAxis::LeftTrigger;
            // Triggers rest at 0 and have no negative side; the clamp keeps the value within 0 to
            // 1 whatever is read.
            value = std::max(0.0f, scaled);
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            axis = GamepadAxis::RightTrigger;
            value = std::max(0.0f, scaled);
            return true;
        default: return false;
    }
}

// Closing needs SDL's gamepad part still running, so this object must be destroyed before that is
// shut down.
GamepadInput::~GamepadInput() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

// SDL_NumJoysticks is negative on an error, and then the loop does not run. Joysticks without a
// gamepad mapping are skipped.
void GamepadInput::start() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) open(i);
}

bool GamepadInput::feed(const SDL_Event& event) {
    switch (event.type) {
        // Here `which` is a device index, while for removals, buttons and axes it is the instance
        // id.
        case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button{};
            if (!gamepadButtonOf(event.cbutton.button, button)) return false;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                engine::input::pressGamepadButton(event.cbutton.which, button);
            } else {
                engine::input::releaseGamepadButton(event.cbutton.which, button);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis{};
            float value = 0.0f;
            if (!gamepadAxisOf(event.caxis.axis, event.caxis.value, axis, value)) return false;
            engine::input::moveGamepadAxis(event.caxis.which, axis, value);
            return true;
        }
        default: return false;
    }
}

void GamepadInput::open(int deviceIndex) {
    // Device indices shift as pads come and go; the instance id stays with a pad while it is
    // plugged in, so pads are compared by it.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // Opening a pad twice gives the same pointer with a raised count, which would need a second
    // close and leave a duplicate in pads_.
    for (SDL_GameController* pad : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        engine::log::warning(std::string("Cannot read the gamepad: ") + SDL_GetError());
        return;
    }
    // Stored and announced only after a successful open, so a pad that failed is never connected
    // for the game.
    pads_.push_back(pad);
    engine::input::connectGamepad(instance);
}

void GamepadInput::close(SDL_JoystickID instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance;
    });
    // A pad that was never opened has nothing to close, and the game was not told of it either.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    engine::input::disconnectGamepad(instance);
}

}  // namespace app
