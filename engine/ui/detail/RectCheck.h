#pragma once

namespace engine {
class Component;
}

namespace engine::ui::detail {

// Warns when an interface element sits on an object without a RectTransform: it then fills
// its parent's rectangle, which is rarely what the scene meant.
void warnWithoutRect(const Component& element, const char* kind);

}  // namespace engine::ui::detail
