#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Rect.h"

namespace engine {

// A screen-space layer of interface drawn over the scene. Its units are those of the
// reference resolution (the portrait one in a window taller than wide), scaled to the window by
// the smaller ratio; its origin is the window's bottom left. Canvases with a higher sort order draw on top
// and take the pointer first. A canvas below another canvas is a layer of its own, not part of its parent's.
// The canvas object's own rectangle is always the whole window, whatever its RectTransform says.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    // The reference in a window taller than wide; unset (0, 0) turns referenceResolution on its side.
    glm::vec2 portraitReferenceResolution{0.0f, 0.0f};
    int32_t sortOrder = 0;

    void reflect(Reflector& r) override;
    void onCreate() override;

    // Window pixels per canvas unit, and the canvas units covering the window.
    ui::CanvasScaling scaling() const;
    // The whole window in canvas units: the rectangle the top-level elements lay out in.
    Rect rect() const;
    // The window is taller than wide, so the portrait reference holds.
    bool isPortrait() const;
};

}  // namespace engine
