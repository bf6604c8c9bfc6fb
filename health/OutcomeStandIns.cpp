/*
 * Follows the chain from soldier to WeaponBase to gunAnimator to Animator and gives up quietly at
 * the first missing link.
 */
#include "health/OutcomeStandIns.h"

#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"
#include "weapons/WeaponBase.h"

void StopMachineGunFire(engine::SceneObject& soldier) {
    if (auto* w = soldier.get<WeaponBase>(); w && w->gunAnimator)
        if (auto* a = w->gunAnimator->get<engine::Animator>()) a->setBool("Fire", false);
}
