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

    void reflect(Reflector& r) override;
    void onCreate() override;
};

}  // namespace engine
