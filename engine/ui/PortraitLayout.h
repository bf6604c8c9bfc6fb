#pragma once

#include <glm/vec2.hpp>
#include <limits>

#include "engine/core/Component.h"

namespace engine {

// Where an interface element goes when the window is taller than wide (a phone held upright):
// its rectangle's anchors, pivot, position, size and scale (x, y) there. A value left out keeps the one the
// element has in a wide window. The element takes its portrait place when the window turns
// upright and its own place back when it turns wide again, so other code that moves it in the
// meantime is left alone.
class PortraitLayout : public Component {
    static constexpr float kSame = std::numeric_limits<float>::quiet_NaN();

public:
    // Left out: NaN, "as in a wide window".
    glm::vec2 anchorMin{kSame};
    glm::vec2 anchorMax{kSame};
    glm::vec2 pivot{kSame};
    glm::vec2 anchoredPosition{kSame};
    glm::vec2 sizeDelta{kSame};
    glm::vec2 scale{kSame};

    void reflect(Reflector& r) override;
    // Takes the place the window's shape asks for.
    void onEnable() override;
    void onUpdate() override;

private:
    enum class Shape { Unknown, Wide, Upright };

    void follow();
    void place(bool upright);

    Shape shape_ = Shape::Unknown;
    bool wideTaken_ = false;
    glm::vec2 wide_[6]{};
};

}  // namespace engine
