#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/Key.h"

namespace app {

// The game's key for an SDL key code, or nothing for a key the game does not read.
std::optional<engine::input::Key> keyOf(SDL_Keycode key);

// Turns SDL's mouse, touch, key and wheel events into the current world's input. Positions
// become framebuffer pixels from the bottom left (SDL counts window units from the top left),
// the same pixels the screen size is reported in.
class EventInput {
public:
    // Tells how big the window is in SDL's units and in framebuffer pixels.
    void setSizes(glm::ivec2 windowUnits, glm::ivec2 framebufferPixels);

    // Feeds one event to the game's input; false when it is not an input event.
    bool feed(const SDL_Event& event);

    // A window point (SDL units from the top left) in framebuffer pixels from the bottom left.
    glm::vec2 toPixels(glm::vec2 windowPoint) const;

private:
    bool feedMouse(const SDL_Event& event);
    bool feedTouch(const SDL_Event& event);
    bool feedKey(const SDL_Event& event);

    glm::vec2 windowUnits_{1.0f};
    glm::vec2 framebufferPixels_{1.0f};
    // The primary button is down; it is let go if the window loses focus while held.
    bool pointerHeld_ = false;
    // The same for the secondary (right) button.
    bool secondaryHeld_ = false;
};

}  // namespace app
