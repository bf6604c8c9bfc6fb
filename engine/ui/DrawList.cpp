/*
 * Turns the placed graphics of the world into plain draw records. Button tints are gathered first,
 * then placeGraphics supplies the graphics from back to front, and each Image, and each Text large
 * enough to read, becomes one item with its values copied in. The result keeps the order of
 * placement, so nothing here may sort or regroup it.
 */
#include "engine/ui/DrawList.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine::ui {

namespace {

// Text smaller than this many pixels cannot be read and is left out.
constexpr float kSmallestFontPixels = 0.5f;

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Keyed by image address, so the map is good only while the images live; here that is one call. If
// two enabled buttons tint the same image, the later one found wins.
std::unordered_map<const Image*, Color> buttonTints(World& world) {
    std::unordered_map<const Image*, Color> tints;
    for (Button* button : world.findAll<Button>()) {
        if (!button->enabled()) continue;
        if (const Image* image = button->tintedImage()) tints[image] = button->tint();
    }
    return tints;
}

}  // namespace

std::vector<DrawItem> collectDrawList(World& world) {
    const std::unordered_map<const Image*, Color> tints = buttonTints(world);
    std::vector<DrawItem> items;
    for (const detail::PlacedGraphic& placed : detail::placeGraphics(world)) {
        if (const auto* image = kindCast<Image>(placed.graphic)) {
            ImageDraw draw;
            draw.rect = placed.screen;
            draw.canvasScale = placed.scale;
            draw.color = image->color;
            if (auto tint = tints.find(image); tint != tints.end())
                draw.color = multiply(draw.color, tint->second);
            draw.sprite = image->spriteKind();
            if (draw.sprite == SpriteKind::File) draw.spriteName = image->sprite;
            draw.fillAmount = image->fillAmount();
            draw.fillMethod = image->fillMethod;
            draw.fillOrigin = image->fillOrigin;
            items.emplace_back(std::move(draw));
            continue;
        }
        const auto* text = kindCast<Text>(placed.graphic);
        if (!text) continue;
        // Glyphs grow and shrink with the element's height; a label scaled away (a control
        // popped to nothing) is not drawn at all.
        const float fontSize = text->fontSize * placed.scale * std::fabs(placed.elementScale.y);
        // Written as a negated comparison so that a size that is not a number is dropped too. A 32
        // unit font at canvas scale 0.5 and element scale 1 gives 16 pixels and stays.
        if (!(fontSize > kSmallestFontPixels)) continue;
        TextDraw draw;
        draw.rect = placed.screen;
        draw.canvasScale = placed.scale;
        draw.color = text->color;
        draw.text = text->text;
        draw.fontSize = fontSize;
        draw.alignment = text->alignment;
        draw.verticalAlignment = text->verticalAlignment;
        draw.outlineColor = text->outlineColor;
        // Scaled by the same factors as the font, so the outline keeps its proportion to the
        // glyphs.
        draw.outlineWidth = text->outlineWidth * placed.scale * std::fabs(placed.elementScale.y);
        items.emplace_back(std::move(draw));
    }
    return items;
}

}  // namespace engine::ui
