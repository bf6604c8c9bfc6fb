/*
 * Shows a label on a canvas above a world point that rises as the label fades. Creation fixes the
 * point and the starting alpha; each update adds to the age, and place() derives position and
 * alpha afresh from it until the lifetime ends.
 */
#include "toolkit/FloatingTextRise.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void FloatingTextRise::reflect(engine::Reflector& r) {
    r.field("riseHeight", riseHeight);
    r.field("lifetime", lifetime);
}

void FloatingTextRise::onCreate() {
    // Read before the reparenting and place() below, which move this transform into canvas space.
    anchor_ = transform().position();
    if (auto* label = object().getInChildren<engine::Text>(true)) startAlpha_ = label->color.a;
    if (!object().getInParents<engine::Canvas>()) {
        engine::Canvas* canvas = engine::findFirst<engine::Canvas>();
        if (canvas == nullptr) {
            engine::log::warning("WARNING: floating text " + object().name() +
                                 " found no Canvas to show on; add one to the scene");
        } else {
            transform().setParent(&canvas->transform(), false);
        }
    }
    place();
}

void FloatingTextRise::onUpdate() {
    age_ += engine::time::deltaTime();
    if (age_ >= lifetime) {
        engine::destroy(object());
        return;
    }
    place();
}

void FloatingTextRise::place() {
    // A lifetime of zero or less counts as finished, which avoids the division.
    const float t = lifetime > 0.0f ? std::clamp(age_ / lifetime, 0.0f, 1.0f) : 1.0f;
    if (auto* label = object().getInChildren<engine::Text>(true))
        label->color.a = startAlpha_ * (1.0f - t * t);
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    engine::Camera* camera = engine::Camera::main();
    auto* canvas = object().getInParents<engine::Canvas>();
    if (!rect || !camera || !canvas) return;
    const glm::vec3 viewport = camera->worldToViewportPoint(anchor_ + glm::vec3(0.0f, riseHeight * t, 0.0f));
    // With both anchors in the canvas's lower left corner, a viewport x of 0.5 on a canvas 800
    // wide lands at 400.
    rect->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->setAnchoredPosition(glm::vec2(viewport) * canvas->rect().size);
}
