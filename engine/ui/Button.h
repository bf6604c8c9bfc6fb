#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

class Image;

// A control that calls its click listeners when the pointer goes down and comes up over it
// while it is interactable. It tints its target image (its own Image unless another is named)
// by multiplying the image's colour: normal, pressed while held down over it, disabled.
class Button : public Component {
public:
    bool interactable = true;
    Listeners onClick;
    Ref<Image> targetImage;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void reflect(Reflector& r) override;
    void onDisable() override;

    // Calls the click listeners as a click would (when interactable; a warning otherwise).
    void click();
    // The image it tints: targetImage when set, else the Image on its own object (or nullptr).
    Image* tintedImage() const;
    // The colour its target image is multiplied by now.
    Color tint() const;
    // Held down by the pointer, which is over it.
    bool isPressed() const { return pressed_; }

    // The event system tells the button whether the pointer holds it down over it.
    void setPressed(bool pressed) { pressed_ = pressed; }

    static void methods(Methods<Button> m);

private:
    bool pressed_ = false;
};

}  // namespace engine
