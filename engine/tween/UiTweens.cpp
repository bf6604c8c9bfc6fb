/*
 * Makes tweens of interface components out of a getter and a setter that each capture a Ref to the
 * component. Each function takes the manager from the component's own world, then passes the new
 * tween to own(), which ties it to the component. The value therefore starts from what the getter
 * reads, not from an argument.
 */
#include "engine/tween/UiTweens.h"

#include "engine/core/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::tween {

namespace {

// Every accessor holds a Ref; the liveness check kills the tween before an accessor could
// meet a destroyed component, so their null branches are only a guard.
template <class T>
Tween own(Tween tween, T& component) {
    // The target is the component's address, which killAll matches on. The liveness check captures
    // a Ref of its own and turns false once the component is gone; without it the tween would run
    // on, with the accessors doing nothing.
    return tween.setTarget(&component).setAlive([ref = Ref<T>(component)] { return static_cast<bool>(ref); });
}

}  // namespace

Tween color(Image& image, const Color& end, float duration) {
    Ref<Image> ref(image);
    // Uses the image's world rather than the current one, so this works for an image whose world
    // is not current.
    Tween tween = managerOf(image.world())
                      .to([ref] { return ref ? ref.get()->color : Color(); },
                          [ref](const Color& c) {
                              // Writes all four channels, alpha included, so a fade of the same
                              // image running at the same time competes with it for alpha.
                              if (Image* i = ref.get()) i->color = c;
                          },
                          end, duration);
    return own(tween, image);
}

Tween fade(Image& image, float alpha, float duration) {
    Ref<Image> ref(image);
    Tween tween = managerOf(image.world())
                      .to([ref] { return ref ? ref.get()->color.a : 0.0f; },
                          [ref](float a) {
                              // Only alpha is written. Fading (1, 0.5, 0.2, 1) to 0 passes through
                              // (1, 0.5, 0.2, 0.5) and leaves changes made to the other channels
                              // meanwhile intact.
                              if (Image* i = ref.get()) i->color.a = a;
                          },
                          alpha, duration);
    return own(tween, image);
}

Tween fill(Image& image, float amount, float duration) {
    Ref<Image> ref(image);
    Tween tween = managerOf(image.world())
                      .to([ref] { return ref ? ref.get()->fillAmount() : 0.0f; },
                          [ref](float f) {
                              // Goes through the setter, unlike the colour tweens, which assign a
                              // public field. The amount is passed on as it comes, with no
                              // clamping here.
                              if (Image* i = ref.get()) i->setFillAmount(f);
                          },
                          amount, duration);
    return own(tween, image);
}

Tween anchorPos(RectTransform& rect, const glm::vec2& end, float duration) {
    Ref<RectTransform> ref(rect);
    Tween tween = managerOf(rect.world())
                      .to([ref] { return ref ? ref.get()->anchoredPosition() : glm::vec2(0.0f); },
                          [ref](const glm::vec2& p) {
                              // The getter and setter use the same anchored position, so the tween
                              // starts where the element stands.
                              if (RectTransform* r = ref.get()) r->setAnchoredPosition(p);
                          },
                          end, duration);
    return own(tween, rect);
}

Tween textColor(Text& text, const Color& end, float duration) {
    Ref<Text> ref(text);
    Tween tween = managerOf(text.world())
                      .to([ref] { return ref ? ref.get()->color : Color(); },
                          [ref](const Color& c) {
                              if (Text* t = ref.get()) t->color = c;
                          },
                          end, duration);
    return own(tween, text);
}

Tween fade(Text& text, float alpha, float duration) {
    Ref<Text> ref(text);
    Tween tween = managerOf(text.world())
                      .to([ref] { return ref ? ref.get()->color.a : 0.0f; },
                          [ref](float a) {
                              // As for images, the text's red, green and blue are left alone.
                              if (Text* t = ref.get()) t->color.a = a;
                          },
                          alpha, duration);
    return own(tween, text);
}

}  // namespace engine::tween
