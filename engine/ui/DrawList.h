#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

namespace engine::ui {

// An image to draw, in window pixels from the bottom left.
struct ImageDraw {
    Rect rect;
    // Window pixels per canvas unit, for sizes authored in canvas units (corner radii, lines).
    float canvasScale = 1.0f;
    // The image's colour times the tint of the button it belongs to.
    Color color;
    SpriteKind sprite = SpriteKind::Plain;
    // The file sprite's name when sprite is File.
    std::string spriteName;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
};

// A text to draw in its rectangle, in window pixels from the bottom left.
struct TextDraw {
    Rect rect;
    float canvasScale = 1.0f;
    Color color;
    std::string text;
    // Window pixels per em.
    float fontSize = 32.0f;
    HorizontalAlign alignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Window pixels.
    float outlineWidth = 0.0f;
};

using DrawItem = std::variant<ImageDraw, TextDraw>;

// What the interface shows this frame, in draw order (later items on top): canvases by sort
// order, then each canvas's hierarchy. Read-only; the renderer keeps nothing of it.
std::vector<DrawItem> collectDrawList(World& world);

}  // namespace engine::ui
