#include "engine/ui/detail/CanvasWalk.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/Placement.h"

namespace engine::ui::detail {

namespace {

struct Walk {
    Canvas* canvas;
    float scale;
    std::vector<PlacedGraphic>& out;

    void visit(const Transform& at, const Placement& placed) {
        const SceneObject& object = at.object();
        // An element scaled to nothing on either axis (a control popped away) neither shows
        // nor takes the pointer; its children are scaled to nothing with it.
        const bool scaledAway = placed.scale.x == 0.0f || placed.scale.y == 0.0f;
        for (const auto& c : object.components()) {
            if (scaledAway || c->isDestroyed() || !c->enabled()) continue;
            if (!kindCast<Image>(c.get()) && !kindCast<Text>(c.get())) continue;
            const Rect shown = placed.shown();
            out.push_back({c.get(), canvas, {shown.min * scale, shown.size * scale}, scale, placed.scale});
        }
        for (const Transform* child : at.children()) {
            if (!child->object().activeInHierarchy()) continue;
            // A canvas further down is a layer of its own, walked in its sort order.
            if (child->object().get<Canvas>()) continue;
            visit(*child, placeChild(placed, *child));
        }
    }
};

}  // namespace

std::vector<PlacedGraphic> placeGraphics(World& world) {
    std::vector<Canvas*> canvases = world.findAll<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<PlacedGraphic> placed;
    for (Canvas* canvas : canvases) {
        Walk walk{canvas, canvas->scaling().scale, placed};
        walk.visit(canvas->transform(), placeCanvas(*canvas));
    }
    return placed;
}

}  // namespace engine::ui::detail
