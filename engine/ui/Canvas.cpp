/*
 * Loads a canvas's settings, replacing unusable ones with a warning, and derives its size from
 * them. Scale and extent are worked out from the current screen size on each call, with nothing
 * cached, so a resized window shows at the next call.
 */
#include "engine/ui/Canvas.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Navigation.h"

namespace engine {

void Canvas::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("referenceResolution", referenceResolution);
    r.field("sortOrder", sortOrder);
    if (r.reading() && (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)) {
        log::warning("Canvas '" + object().path() +
                     "': referenceResolution must be positive; using 1920x1080");
        referenceResolution = {1920.0f, 1080.0f};
    }
    r.field("portraitReferenceResolution", portraitReferenceResolution);
    // The pair (0, 0) passes, as it means unset; a half-set pair such as (1080, 0) is reset to it.
    if (r.reading() && (portraitReferenceResolution.x < 0.0f || portraitReferenceResolution.y < 0.0f ||
                        (portraitReferenceResolution.x > 0.0f) != (portraitReferenceResolution.y > 0.0f))) {
        log::warning("Canvas '" + object().path() +
                     "': portraitReferenceResolution must be positive (or left out to turn "
                     "referenceResolution on its side); turning it");
        portraitReferenceResolution = {0.0f, 0.0f};
    }
}

void Canvas::onCreate() {
    // A canvas is what makes the pointer reach the interface, so it brings the event system.
    world().system<ui::EventSystem>();
    world().system<ui::Navigation>();
}

ui::CanvasScaling Canvas::scaling() const {
    // With the default references, a 1080x2400 window is matched against 1080x1920: scale min(1,
    // 1.25) = 1, canvas 1080x2400 units.
    return ui::computeCanvasScaling(input::inputOf(world()).screenSize(), referenceResolution,
                                    portraitReferenceResolution);
}

bool Canvas::isPortrait() const {
    const glm::vec2 window = input::inputOf(world()).screenSize();
    // A square window counts as landscape, as in computeCanvasScaling; the two tests must agree.
    return window.y > window.x;
}

Rect Canvas::rect() const { return {{0.0f, 0.0f}, scaling().canvasSize}; }

}  // namespace engine
