/*
 * Holds a number within a range and keeps the fill's right anchor at the matching fraction. A drag
 * becomes a fraction of the track, then a value through setNormalizedValue and setValue, where
 * clampValue limits it, updateFill moves the fill and the listeners run. Loading and
 * setValueWithoutNotify skip the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("minValue", minValue);
    r.field("maxValue", maxValue);
    r.field("wholeNumbers", wholeNumbers);
    r.field("interactable", interactable);
    r.field("value", value_);
    r.field("fillRect", fillRect);
    r.field("onValueChanged", onValueChanged);
    if (!r.reading()) return;
    if (maxValue < minValue) {
        log::warning("Slider '" + object().path() + "': maxValue is below minValue; the two are swapped");
        std::swap(minValue, maxValue);
    }
    // Clamped after the swap, because the limits must be in order first.
    value_ = clampValue(value_);
}

// The fill is set at every switch-on because scene references are resolved after the fields.
void Slider::onEnable() { updateFill(); }

void Slider::setValue(float value) {
    const float next = clampValue(value);
    // Compared after clamping, so dragging past an end or within one whole-number step calls no
    // listeners.
    if (next == value_) return;
    value_ = next;
    updateFill();
    onValueChanged.invoke();
}

void Slider::setValueWithoutNotify(float value) {
    value_ = clampValue(value);
    updateFill();
}

float Slider::normalizedValue() const {
    // An empty range has no fraction; returning 0 avoids a division by zero.
    if (maxValue <= minValue) return 0.0f;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float fraction) { setValue(minValue + fraction * (maxValue - minValue)); }

void Slider::dragTo(glm::vec2 screenPosition) {
    if (!interactable) return;
    const RectTransform* track = fillRect ? dynamic_cast<const RectTransform*>(fillRect->parent()) : nullptr;
    if (!track) track = dynamic_cast<const RectTransform*>(&transform());
    if (!track) {
        log::warning("Slider '" + object().path() +
                     "' has neither a fill track nor a RectTransform to drag along");
        return;
    }
    const Rect along = track->screenRect();
    if (along.size.x <= 0.0f) return;
    // With a track that starts at pixel 200 and is 400 wide, a pointer at 300 gives 0.25; a
    // pointer beyond either end gives 0 or 1.
    setNormalizedValue(std::clamp((screenPosition.x - along.min.x) / along.size.x, 0.0f, 1.0f));
}

float Slider::clampValue(float value) const {
    // NaN compares false with both limits, so std::clamp would let it through.
    if (std::isnan(value)) {
        log::warning("Slider '" + object().path() + "': value is not a number; using minValue");
        return minValue;
    }
    // std::clamp is undefined when its upper bound is below its lower one, so the upper bound is
    // raised to minValue if code has set the limits the wrong way round.
    float clamped = std::clamp(value, minValue, std::max(minValue, maxValue));
    if (wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::updateFill() {
    if (!fillRect) return;
    glm::vec2 anchor = fillRect->anchorMax();
    anchor.x = normalizedValue();
    fillRect->setAnchorMax(anchor);
}

void Slider::methods(Methods<Slider> m) { m.add("SetValue", &Slider::setValue); }

}  // namespace engine
