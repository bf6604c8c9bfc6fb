#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Tweens of interface elements, made on the tween manager of the element's world. Their
// target (for killAll) is the component; once it is destroyed they are killed quietly.
namespace engine::tween {

// Changes an image's colour to end.
Tween color(Image& image, const Color& end, float duration);
// Changes only an image's alpha, leaving its red, green and blue to others.
Tween fade(Image& image, float alpha, float duration);
// Changes how much of an image shows (0..1).
Tween fill(Image& image, float amount, float duration);
// Moves an element's pivot relative to its anchors (canvas units).
Tween anchorPos(RectTransform& rect, const glm::vec2& end, float duration);
// Changes a text's colour to end.
Tween textColor(Text& text, const Color& end, float duration);
// Changes only a text's alpha.
Tween fade(Text& text, float alpha, float duration);

}  // namespace engine::tween
