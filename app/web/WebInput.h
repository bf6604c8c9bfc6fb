#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

#include "engine/input/Key.h"

namespace app::web {

// The game's key for a browser key code ("KeyA", "Digit1", "ArrowLeft", "Escape" ...), or
// nothing for a key the game does not read.
std::optional<engine::input::Key> keyOfCode(std::string_view code);

// Turns the page's mouse, touch, key, focus and gamepad events into the current world's input.
// Positions become canvas pixels from the bottom left (the browser counts CSS pixels from the
// top left), the same pixels the screen size is reported in. Touches stop the browser's own
// scrolling, zooming and mouse emulation; keys the game reads stop the browser's defaults.
class WebInput {
public:
    // Registers the page's callbacks (once).
    void start();
    // Tells how big the canvas is in CSS pixels and in drawing-buffer pixels.
    void setSizes(glm::vec2 cssPixels, glm::ivec2 bufferPixels);
    // A canvas point in CSS pixels from the top left, in buffer pixels from the bottom left.
    glm::vec2 toPixels(glm::vec2 cssPoint) const;
    // Reads the gamepads' buttons and sticks; once a frame, before it runs.
    void pollGamepads();
    // The page lost the focus or was hidden: held buttons let go, the game told.
    void loseFocus();
    // M was pressed (plain): the host switches the sound on or off.
    bool takeMuteToggle();

    // The handlers the page's callbacks call.
    bool onMouse(int type, int button, glm::vec2 cssPoint);
    bool onKey(int type, std::string_view code, bool repeat, bool withModifier);

private:
    struct Pad {
        bool connected = false;
        std::array<bool, 17> buttons{};
        std::array<float, 6> axes{};
    };

    glm::vec2 cssPixels_{1.0f};
    glm::vec2 bufferPixels_{1.0f};
    bool pointerHeld_ = false;
    bool secondaryHeld_ = false;
    bool muteToggled_ = false;
    bool started_ = false;
    std::array<Pad, 4> pads_{};
};

}  // namespace app::web
