#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {
class Canvas;
class Component;
class World;
}  // namespace engine

namespace engine::ui::detail {

// One image or text that shows, and where.
struct PlacedGraphic {
    Component* graphic = nullptr;  // an Image or a Text
    Canvas* canvas = nullptr;
    Rect screen;         // window pixels from the bottom left
    float scale = 1.0f;  // window pixels per canvas unit
    // The element's own scale with the scales above it, which shrink or grow it on the canvas.
    glm::vec2 elementScale{1.0f};
};

// Every image and text that shows (on, on an object that is on, under a canvas that is on),
// in draw order: canvases by sort order (equal orders in creation order), then each canvas's
// hierarchy depth first, a parent before its children and children in sibling order.
std::vector<PlacedGraphic> placeGraphics(World& world);

}  // namespace engine::ui::detail
