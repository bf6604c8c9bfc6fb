/*
 * Keeps the Text on its own object in step with the last input device, checking every frame.
 */
#include "settings/DevicePrompt.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

void DevicePrompt::reflect(engine::Reflector& r) {
    r.field("pointerText", pointerText);
    r.field("touchText", touchText);
    r.field("keyboardText", keyboardText);
    r.field("gamepadText", gamepadText);
}

void DevicePrompt::onUpdate() {
    engine::Text* text = object().get<engine::Text>();
    if (text == nullptr) return;
    const std::string* wanted = &pointerText;
    switch (engine::input::lastDevice()) {
        case engine::input::Device::Pointer: break;
        case engine::input::Device::Keyboard: wanted = &keyboardText; break;
        case engine::input::Device::Gamepad: wanted = &gamepadText; break;
        case engine::input::Device::Touch: wanted = &touchText; break;
    }
    // Only the other three texts have a fallback: an empty pointerText empties the label.
    if (wanted->empty()) wanted = &pointerText;
    // Compared first, so the label is written only when the wording changes.
    if (text->text != *wanted) text->text = *wanted;
}
