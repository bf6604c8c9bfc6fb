#include "weapons/GunHints.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "flow/GameInitialization.h"
#include "flow/LevelManager.h"

void GunHints::reflect(engine::Reflector& r) {
    r.field("pressHint", pressHint);
    r.field("releaseHint", releaseHint);
    r.field("introHint", introHint);
}

void GunHintText::reflect(engine::Reflector& r) {
    r.field("isReleaseHint", isReleaseHint);
    r.field("givesWayTo", givesWayTo);
}

namespace {

const GunHints* loadedGunHints() {
    const engine::SceneObject* gun =
        LevelManager::Instance != nullptr ? LevelManager::Instance->CurrentGun.get() : nullptr;
    return gun != nullptr ? gun->get<GunHints>() : nullptr;
}

bool tutorialRunning() {
    const GameInitialization* tutorial = GameInitialization::instance;
    return tutorial != nullptr && tutorial->object().activeInHierarchy();
}

}  // namespace

void GunHintText::onEnable() { refresh(); }

void GunHintText::onUpdate() { refresh(); }

void GunHintText::refresh() {
    auto* label = get<engine::Text>();
    if (label == nullptr) return;
    const GunHints* hints = loadedGunHints();
    // A gun that says nothing about its control shows no hint rather than one that is wrong for it.
    const std::string& wanted =
        hints == nullptr ? std::string() : (isReleaseHint ? hints->releaseHint : hints->pressHint);
    if (label->text != wanted) label->text = wanted;
    label->setEnabled(!(givesWayTo && givesWayTo->activeInHierarchy()));
}

void GunIntroHint::reflect(engine::Reflector& r) {
    r.field("showSeconds", showSeconds);
    r.field("fadeSeconds", fadeSeconds);
}

void GunIntroHint::onEnable() {
    shownAt_ = engine::time::now();
    onUpdate();
}

void GunIntroHint::onUpdate() {
    auto* label = get<engine::Text>();
    if (label == nullptr) return;
    if (fullAlpha_ < 0.0f) fullAlpha_ = label->color.a;
    const GunHints* hints = loadedGunHints();
    // The tutorial's own hints teach a gun with a fire control; one without (the crosshair
    // machine gun) gets its line there too, or the player would be told nothing.
    const bool tutorialTeaches = tutorialRunning() && hints != nullptr && !hints->pressHint.empty();
    const std::string& wanted = hints == nullptr || tutorialTeaches ? std::string() : hints->introHint;
    if (label->text != wanted) label->text = wanted;
    const float shown = static_cast<float>(engine::time::now() - shownAt_);
    const float fading = fadeSeconds > 0.0f ? (shown - showSeconds) / fadeSeconds : 1.0f;
    label->color.a = fullAlpha_ * std::clamp(1.0f - fading, 0.0f, 1.0f);
    label->setEnabled(!wanted.empty() && shown < showSeconds + fadeSeconds);
}
