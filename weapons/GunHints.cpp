/*
 * Writes the loaded gun's own hint into a label, looking the gun up again each frame so that a
 * change of gun shows without any notification.
 */
#include "weapons/GunHints.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"

void GunHints::reflect(engine::Reflector& r) {
    r.field("pressHint", pressHint);
    r.field("releaseHint", releaseHint);
}

void GunHintText::reflect(engine::Reflector& r) {
    r.field("isReleaseHint", isReleaseHint);
    r.field("givesWayTo", givesWayTo);
}

void GunHintText::onEnable() { refresh(); }

void GunHintText::onUpdate() { refresh(); }

void GunHintText::refresh() {
    auto* label = get<engine::Text>();
    if (label == nullptr) return;
    const engine::SceneObject* gun =
        LevelManager::Instance != nullptr ? LevelManager::Instance->CurrentGun.get() : nullptr;
    const GunHints* hints = gun != nullptr ? gun->get<GunHints>() : nullptr;
    // A gun that says nothing about its control shows no hint rather than one that is wrong for it.
    const std::string& wanted =
        hints == nullptr ? std::string() : (isReleaseHint ? hints->releaseHint : hints->pressHint);
    // Written only when it differs, as this runs every frame.
    if (label->text != wanted) label->text = wanted;
    // Switches off only the text component, not the object, so this component keeps updating and
    // can bring the label back.
    label->setEnabled(!(givesWayTo && givesWayTo->activeInHierarchy()));
}
