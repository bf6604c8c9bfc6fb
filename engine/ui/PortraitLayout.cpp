/*
 * Switches an element between its wide and portrait placement when its canvas changes shape. Both
 * onEnable and onUpdate go through follow(), which compares the canvas with the last shape seen
 * and calls place() only on a change. The wide values saved by place() serve both as the way back
 * and as the fallback for portrait values left out.
 */
#include "engine/ui/PortraitLayout.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The value in place: the portrait one where given, the wide one otherwise.
glm::vec2 pick(glm::vec2 portrait, glm::vec2 wide) {
    // Chosen per axis: portrait {NaN, 0.2} over wide {0.5, 0.9} gives {0.5, 0.2}.
    return glm::vec2(std::isnan(portrait.x) ? wide.x : portrait.x,
                     std::isnan(portrait.y) ? wide.y : portrait.y);
}

void setScale(RectTransform& rect, glm::vec2 scale) {
    rect.setLocalScale(glm::vec3(scale, rect.localScale().z));
}

}  // namespace

void PortraitLayout::reflect(Reflector& r) {
    r.field("anchorMin", anchorMin);
    r.field("anchorMax", anchorMax);
    r.field("pivot", pivot);
    r.field("anchoredPosition", anchoredPosition);
    r.field("sizeDelta", sizeDelta);
    r.field("scale", scale);
}

void PortraitLayout::onEnable() { follow(); }

void PortraitLayout::onUpdate() { follow(); }

void PortraitLayout::follow() {
    auto* rect = kindCast<RectTransform>(&transform());
    if (rect == nullptr) {
        if (shape_ == Shape::Unknown)
            log::warning("PortraitLayout on '" + object().path() +
                         "' needs an interface element (a RectTransform); it does nothing");
        // Leaving Unknown here keeps the warning to one per component instead of one per update.
        shape_ = Shape::Wide;
        return;
    }
    const Canvas* canvas = rect->canvas();
    // An element without a canvas counts as wide.
    const bool upright = canvas != nullptr && canvas->isPortrait();
    const Shape now = upright ? Shape::Upright : Shape::Wide;
    if (now == shape_) return;
    // The first look at a wide window changes nothing: the element is in its own place.
    const bool first = shape_ == Shape::Unknown;
    shape_ = now;
    if (first && !upright) return;
    place(upright);
}

void PortraitLayout::place(bool upright) {
    auto& rect = static_cast<RectTransform&>(transform());
    // Taken once, just before the first portrait placement overwrites the element, so it includes
    // whatever other code had set up to then. A return to wide cannot come first, because follow()
    // skips an initial wide look.
    if (!wideTaken_) {
        wide_[0] = rect.anchorMin();
        wide_[1] = rect.anchorMax();
        wide_[2] = rect.pivot();
        wide_[3] = rect.anchoredPosition();
        wide_[4] = rect.sizeDelta();
        wide_[5] = glm::vec2(rect.localScale());
        wideTaken_ = true;
    }
    if (!upright) {
        rect.setAnchors(wide_[0], wide_[1]);
        rect.setPivot(wide_[2]);
        rect.setAnchoredPosition(wide_[3]);
        rect.setSizeDelta(wide_[4]);
        setScale(rect, wide_[5]);
        return;
    }
    rect.setAnchors(pick(anchorMin, wide_[0]), pick(anchorMax, wide_[1]));
    rect.setPivot(pick(pivot, wide_[2]));
    rect.setAnchoredPosition(pick(anchoredPosition, wide_[3]));
    rect.setSizeDelta(pick(sizeDelta, wide_[4]));
    setScale(rect, pick(scale, wide_[5]));
}

}  // namespace engine
