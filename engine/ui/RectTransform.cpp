/*
 * Works out an element's rectangle from its anchors, pivot, offset and size. The layoutIn method
 * handles one level inside a given parent, without scale, while canvasRect and screenRect take the
 * shown rectangle from placementOf, the latter converting it to window pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/Placement.h"

namespace engine {

void RectTransform::reflect(Reflector& r) {
    Transform::reflect(r);
    r.field("anchorMin", anchorMin_);
    r.field("anchorMax", anchorMax_);
    r.field("pivot", pivot_);
    r.field("anchoredPosition", anchoredPosition_);
    r.field("sizeDelta", sizeDelta_);
    r.field("shrinkToFit", shrinkToFit_);
    r.field("fitMargin", fitMargin_);
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
}

Rect RectTransform::layoutIn(const Rect& parent) const {
    // On one axis, a parent from 0 to 1000 with both anchors and the pivot at 0.5, offset 20 and
    // sizeDelta 100 gives span 0, size 100, pivot at 520 and a low edge at 470.
    const glm::vec2 low = parent.min + parent.size * anchorMin_;
    const glm::vec2 span = parent.size * (anchorMax_ - anchorMin_);
    const glm::vec2 size = span + sizeDelta_;
    // The pivot lands on the point of the anchor box the pivot names, moved by anchoredPosition.
    const glm::vec2 pivotAt = low + span * pivot_ + anchoredPosition_;
    return {pivotAt - size * pivot_, size};
}

Rect RectTransform::canvasRect() const { return ui::detail::placementOf(*this, nullptr).shown(); }

Rect RectTransform::screenRect() const {
    Canvas* on = nullptr;
    Rect shown = ui::detail::placementOf(*this, &on).shown();
    // Without a canvas there is no scale to apply, so the rectangle is returned unconverted.
    if (!on) return shown;
    const float scale = on->scaling().scale;
    return {shown.min * scale, shown.size * scale};
}

Canvas* RectTransform::canvas() const { return getInParents<Canvas>(); }

}  // namespace engine
