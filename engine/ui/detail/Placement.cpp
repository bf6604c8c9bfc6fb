#include "engine/ui/detail/Placement.h"

#include <algorithm>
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

namespace {

// How much an element that shrinks to fit is scaled down to lie inside its parent's layout.
float fitFactor(const RectTransform& rect, glm::vec2 size, glm::vec2 room) {
    if (!rect.shrinksToFit()) return 1.0f;
    const glm::vec2 free = room - glm::vec2(2.0f * rect.fitMargin());
    float factor = 1.0f;
    if (size.x > free.x && size.x > 0.0f) factor = std::min(factor, free.x / size.x);
    if (size.y > free.y && size.y > 0.0f) factor = std::min(factor, free.y / size.y);
    // A parent too small for any margin still shows the element, very small.
    return std::max(factor, 0.01f);
}

}  // namespace

Placement placeCanvas(const Canvas& canvas) { return {canvas.rect(), {0.0f, 0.0f}, {1.0f, 1.0f}}; }

Placement placeChild(const Placement& parent, const Transform& child) {
    const auto* rect = kindCast<RectTransform>(&child);
    if (!rect) return parent;
    Placement placed;
    placed.layout = rect->layoutIn(parent.layout);
    const glm::vec2 own = glm::vec2(child.localScale().x, child.localScale().y) *
                          fitFactor(*rect, placed.layout.size, parent.layout.size);
    const glm::vec2 pivot = placed.layout.min + placed.layout.size * rect->pivot();
    // Scaling about the pivot inside the parent's map: parent(pivot + own * (p - pivot)).
    placed.offset = parent.offset + parent.scale * pivot * (glm::vec2(1.0f) - own);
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
