#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

std::span<const EnumName> enumNames(HorizontalAlign);
std::span<const EnumName> enumNames(VerticalAlign);

// A line of text placed in its rectangle. It lets the pointer through to what is below it
// unless raycastTarget is on.
class Text : public Component {
public:
    // UTF-8.
    std::string text;
    // Reference pixels per em; scaled with the canvas.
    float fontSize = 32.0f;
    Color color;
    HorizontalAlign alignment = HorizontalAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool raycastTarget = false;
    // A dark edge round every glyph keeps a label readable over the sky and the sun's glare.
    // The width is in reference pixels, scaled with the canvas, and the renderer draws at most
    // a tenth of the font size; 0 or a clear colour draws none.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.8f};
    float outlineWidth = 3.0f;

    void reflect(Reflector& r) override;
    void onCreate() override;
};

}  // namespace engine
