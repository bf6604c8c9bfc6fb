#include "health/OutcomeStandIns.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"

namespace {

engine::Component* componentNamed(engine::SceneObject& object, std::string_view typeName) {
    for (const auto& component : object.components()) {
        if (!component->isDestroyed() && component->componentType().name == typeName) return component.get();
    }
    return nullptr;
}

}  // namespace

void StopMachineGunFire(engine::SceneObject& soldier) {
    if (!componentNamed(soldier, "WeaponBase")) return;
    auto* animator = soldier.getInChildren<engine::Animator>(true);
    if (!animator) {
        engine::log::warning("WARNING: the machine gun on " + soldier.path() +
                             " has no gun animator to stop firing");
        return;
    }
    animator->setBool("Fire", false);
}
