#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of an interface element, laid out inside its parent's rectangle (the canvas
// for a top-level element). The anchors are fractions of the parent's rectangle; the element's
// pivot sits at the anchors' reference point plus anchoredPosition, and its size is the anchors'
// span plus sizeDelta (so equal anchors give a fixed size, spread anchors stretch).
// The local scale (x, y) scales the element and its children about the pivot. An element that
// shrinks to fit is scaled down further, about its pivot, until it lies inside its parent less
// fitMargin on every side (a panel designed for a wide screen, shown on a narrow one); it is
// never scaled up.
// FIXME: the local position and rotation are not part of the layout; UI moves by anchoredPosition.
class RectTransform : public Transform {
public:
    void reflect(Reflector& r) override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
    void setAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
    // Both anchors at once, e.g. {0, 0} and {1, 1} to stretch over the parent.
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 pivot) { pivot_ = pivot; }
    void setAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
    void setSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
    bool shrinksToFit() const { return shrinkToFit_; }
    float fitMargin() const { return fitMargin_; }
    // Makes the element shrink to fit its parent, keeping `margin` canvas units free round it.
    void setShrinkToFit(bool on, float margin = 20.0f) {
        shrinkToFit_ = on;
        fitMargin_ = margin;
    }

    // The rectangle this element takes inside a parent rectangle, before any scale.
    Rect layoutIn(const Rect& parent) const;
    // Where the element shows on its canvas, in canvas units from the bottom left.
    Rect canvasRect() const;
    // Where the element shows in the window, in pixels from the bottom left.
    Rect screenRect() const;
    // The canvas the element lays out on, or nullptr when no canvas is above it.
    Canvas* canvas() const;

private:
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    bool shrinkToFit_ = false;
    // Canvas units kept free round an element that shrinks to fit.
    float fitMargin_ = 20.0f;
};

}  // namespace engine
