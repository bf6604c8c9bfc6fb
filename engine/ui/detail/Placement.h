#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace engine::ui::detail {

// Where an element lies: its rectangle in layout units (what its children lay out in) and the
// map from layout units to canvas units that the scales above it and its own make.
struct Placement {
    Rect layout;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    // The rectangle as it shows on the canvas.
    Rect shown() const;
};

// The whole canvas: what its top-level elements lay out in.
Placement placeCanvas(const Canvas& canvas);
// A child inside its parent's placement; a plain transform takes its parent's rectangle.
Placement placeChild(const Placement& parent, const Transform& child);
// The placement of any transform, walking up to the nearest canvas; canvasOut receives that
// canvas (nullptr when none, and then the window in pixels stands in for a canvas).
Placement placementOf(const Transform& transform, Canvas** canvasOut);

}  // namespace engine::ui::detail
