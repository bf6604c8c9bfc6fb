#pragma once

#include <string>

#include "engine/core/Component.h"

// A control's label that names the control of the device the player used last: the mouse
// text, the finger text, the keyboard text or the gamepad text (an empty one keeps the mouse
// text).
class DevicePrompt : public engine::Component {
public:
    std::string pointerText;
    std::string touchText;
    std::string keyboardText;
    std::string gamepadText;

    void reflect(engine::Reflector& r) override;
    // Shows the text for the device in use.
    void onUpdate() override;
};
