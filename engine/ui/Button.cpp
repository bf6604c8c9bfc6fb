/*
 * Gates clicks on interactable and derives the tint from the button's state. The pressed flag
 * comes from outside through setPressed and affects only the tint, not click().
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("interactable", interactable);
    r.field("onClick", onClick);
    r.field("targetImage", targetImage);
    r.field("normalColor", normalColor);
    r.field("pressedColor", pressedColor);
    r.field("disabledColor", disabledColor);
}

Image* Button::tintedImage() const { return targetImage ? targetImage.get() : get<Image>(); }

// Without this, a button disabled while held would still count as pressed when enabled again.
void Button::onDisable() { pressed_ = false; }

void Button::click() {
    if (!interactable) {
        log::warning("Button '" + object().path() + "' is not interactable; click ignored");
        return;
    }
    onClick.invoke();
}

Color Button::tint() const {
    // Tested first, so the disabled colour wins even while pressed.
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::methods(Methods<Button> m) { m.add("Click", &Button::click); }

}  // namespace engine
