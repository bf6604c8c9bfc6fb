/*
 * Points arrows, placed along the canvas border, at targets the camera does not see. The arrows
 * are a pool of child Images collected at creation; each late update hands them out from the
 * front, with used_ counting those taken, and hides the rest. An arrow belongs to no particular
 * target, so its colour, size and place are set anew whenever it is handed out.
 */
#include "engine/ui/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IndicatorTarget.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OffScreenIndicator::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("camera", camera);
    r.field("edgeMargin", edgeMargin);
    r.field("topInset", topInset);
    r.field("arrowColor", arrowColor);
    r.field("alertColor", alertColor);
    r.field("arrowSize", arrowSize);
    r.field("alertSize", alertSize);
}

void OffScreenIndicator::onCreate() {
    Transform& own = transform();
    for (size_t i = 0; i < own.childCount(); ++i) {
        if (auto* image = own.child(i)->object().get<Image>()) arrows_.emplace_back(image);
    }
    if (arrows_.empty()) {
        log::warning("OffScreenIndicator on " + object().path() +
                     " has no child Images to use as arrows; add a few children with an \"arrow\" Image");
    }
    hideFrom(0);
}

void OffScreenIndicator::onDisable() { hideFrom(0); }

// Gives a point measured from the canvas middle in canvas units, or nothing when the target is in
// view or its projection is not finite. The offset is stretched or shrunk until it meets the
// nearer border: for an area of 1920x1080, margin 40 and viewport (1.5, 0.75) ahead, away is (960,
// 270), the reaches are 0.958 and 1.85, and the result is about (920, 259).
std::optional<glm::vec2> OffScreenIndicator::edgePoint(glm::vec3 viewport, glm::vec2 areaSize, float margin) {
    const bool ahead = viewport.z > 0.0f;
    if (ahead && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f)
        return std::nullopt;
    if (!std::isfinite(viewport.x) || !std::isfinite(viewport.y)) return std::nullopt;
    glm::vec2 away = (glm::vec2(viewport) - 0.5f) * areaSize;
    // Behind the camera the projection comes out mirrored through the middle.
    if (!ahead) away = -away;
    // A target straight behind has no side to point to, so down is chosen. A zero vector would
    // make both reaches infinite and the product NaN.
    if (glm::length(away) < 1e-4f) away = {0.0f, -1.0f};
    const glm::vec2 half = glm::max(areaSize * 0.5f - margin, glm::vec2(0.0f));
    const float reachX = away.x != 0.0f ? half.x / std::abs(away.x) : INFINITY;
    const float reachY = away.y != 0.0f ? half.y / std::abs(away.y) : INFINITY;
    return away * std::min(reachX, reachY);
}

void OffScreenIndicator::onLateUpdate() {
    used_ = 0;
    if (!camera || arrows_.empty()) {
        hideFrom(0);
        return;
    }
    // The arrows go round the whole canvas, whatever the window's shape.
    const Canvas* canvas = getInParents<Canvas>();
    if (canvas == nullptr) {
        hideFrom(0);
        return;
    }
    const glm::vec2 areaSize = canvas->scaling().canvasSize;
    const glm::vec2 screenPixels = media::screenSize();
    world().findAll(targets_);
    // Alerted targets first, so a shortage of arrows never hides an attacker.
    for (const bool alerted : {true, false}) {
        for (const IndicatorTarget* target : targets_) {
            if (!target->enabled() || target->isAlerted() != alerted) continue;
            // False means the arrows have run out, so the remaining targets need no projection.
            if (!point(*target, alerted, areaSize, screenPixels)) break;
        }
    }
    hideFrom(used_);
}

bool OffScreenIndicator::point(const IndicatorTarget& target, bool alerted, glm::vec2 areaSize,
                               glm::vec2 screenPixels) {
    if (used_ >= arrows_.size()) return false;
    const glm::vec3 viewport = camera->worldToViewportPoint(target.transform().position(), screenPixels);
    std::optional<glm::vec2> at = edgePoint(viewport, areaSize, edgeMargin);
    if (!at) return true;
    // Only the top limit is lowered: height 1080, margin 40 and inset 100 allow y up to 400. x
    // stays as it was.
    at->y = std::min(at->y, areaSize.y * 0.5f - edgeMargin - std::max(topInset, 0.0f));
    Image* arrow = arrows_[used_].get();
    if (arrow == nullptr) return true;
    ++used_;
    arrow->color = alerted ? alertColor : arrowColor;
    if (auto* rect = arrow->object().get<RectTransform>()) {
        const float size = alerted ? alertSize : arrowSize;
        // Anchoring to the parent's middle matches the origin that edgePoint measures from.
        rect->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect->setAnchoredPosition(*at);
        rect->setSizeDelta(glm::vec2(size));
    }
    if (!arrow->object().activeSelf()) arrow->object().setActive(true);
    return true;
}

void OffScreenIndicator::hideFrom(size_t first) {
    // Arrows before first are left as they are, and those whose object is gone are skipped.
    for (size_t i = first; i < arrows_.size(); ++i) {
        if (arrows_[i] && arrows_[i]->object().activeSelf()) arrows_[i]->object().setActive(false);
    }
}

}  // namespace engine
