/*
 * Works out where elements lie on their canvas. A Placement keeps an unscaled layout rectangle
 * apart from the offset and scale that map it to canvas units, so children lay out in plain units
 * and scaling is applied only by shown. placementOf collects the transforms up to the nearest
 * canvas, then applies placeChild from the top down.
 */
#include "engine/ui/detail/Placement.h"

#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

Rect Placement::shown() const {
    glm::vec2 a = offset + scale * layout.min;
    glm::vec2 b = offset + scale * layout.max();
    // A negative scale mirrors the element; its rectangle still runs from the lower corner.
    return {glm::min(a, b), glm::abs(b - a)};
}

Placement placeCanvas(const Canvas& canvas) { return {canvas.rect(), {0.0f, 0.0f}, {1.0f, 1.0f}}; }

Placement placeChild(const Placement& parent, const Transform& child) {
    const auto* rect = kindCast<RectTransform>(&child);
    // A plain transform is transparent to layout: its own scale is ignored too.
    if (!rect) return parent;
    Placement placed;
    placed.layout = rect->layoutIn(parent.layout);
    const glm::vec2 own{child.localScale().x, child.localScale().y};
    const glm::vec2 pivot = placed.layout.min + placed.layout.size * rect->pivot();
    // Scaling about the pivot inside the parent's map: parent(pivot + own * (p - pivot)).
    placed.offset = parent.offset + parent.scale * pivot * (glm::vec2(1.0f) - own);
    // The offset above keeps the pivot still: under an unscaled parent, a pivot at 100 with an own
    // scale of 0.5 gives offset 50, so 100 stays at 100 and 120 shows at 110.
    placed.scale = parent.scale * own;
    return placed;
}

Placement placementOf(const Transform& transform, Canvas** canvasOut) {
    std::vector<const Transform*> chain;
    Canvas* canvas = nullptr;
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        if (Canvas* c = t->object().get<Canvas>()) {
            canvas = c;
            break;
        }
        chain.push_back(t);
    }
    if (canvasOut) *canvasOut = canvas;
    Placement placed;
    if (canvas) {
        placed = placeCanvas(*canvas);
    } else {
        placed.layout = {{0.0f, 0.0f}, input::inputOf(transform.world()).screenSize()};
    }
    // The chain was gathered from the element upward, so it is read backward: each parent must be
    // placed before its child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) placed = placeChild(placed, **it);
    return placed;
}

}  // namespace engine::ui::detail
