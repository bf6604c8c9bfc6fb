#include "weapons/MuzzleFlash.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace {

// Degrees the glow turns about the barrel from one shot to the next.
constexpr float kTurnPerShot = 37.0f;

}  // namespace

void MuzzleFlash::reflect(engine::Reflector& r) {
    r.field("glow", glow);
    r.field("seconds", seconds);
}

void MuzzleFlash::onCreate() {
    if (!glow) {
        engine::log::warning("WARNING: MuzzleFlash on " + object().path() +
                             " has no glow object to show; set its glow");
        return;
    }
    glow->setActive(false);
}

void MuzzleFlash::Flash() {
    if (!glow) return;
    left_ = std::max(seconds, 0.01f);
    ++shots_;
    // Each part turns about its own middle, so a twin gun's two flashes stay on their barrels.
    const glm::vec3 turn{0.0f, 0.0f, kTurnPerShot * static_cast<float>(shots_ % 10)};
    engine::Transform& parts = glow->transform();
    for (size_t i = 0; i < parts.childCount(); ++i) parts.child(i)->setLocalEulerAngles(turn);
    glow->setActive(true);
}

void MuzzleFlash::onUpdate() {
    if (left_ <= 0.0f) return;
    left_ -= engine::time::deltaTime();
    if (left_ <= 0.0f && glow) glow->setActive(false);
}
