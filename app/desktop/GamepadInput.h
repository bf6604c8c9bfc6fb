#pragma once

#include <SDL.h>

#include <vector>

#include "engine/input/Gamepad.h"

namespace app {

// Gives the game every plugged-in gamepad's buttons, sticks and triggers (SDL's standard
// layout), following pads plugged in and out while the game runs. Sticks reach the game with
// y up, from -1 to 1; triggers from 0 to 1.
class GamepadInput {
public:
    GamepadInput() = default;
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Opens the pads already plugged in (SDL's gamepad part must be started).
    void start();
    // Feeds a gamepad event to the game; false for other events.
    bool feed(const SDL_Event& event);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);

    std::vector<SDL_GameController*> pads_;
};

// The game's button for one of SDL's, if the game uses it.
bool gamepadButtonOf(Uint8 sdlButton, engine::input::GamepadButton& button);
// The game's axis and value for one of SDL's axis readings (-32768..32767).
bool gamepadAxisOf(Uint8 sdlAxis, Sint16 reading, engine::input::GamepadAxis& axis, float& value);

}  // namespace app
