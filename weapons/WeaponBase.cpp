/*
 * Holds the references that describe a gun's weapon and fills in one of them, the aim image, from
 * the game manager.
 */
#include "weapons/WeaponBase.h"

#include "engine/core/Log.h"
#include "flow/GameManager.h"

void WeaponBase::reflect(engine::Reflector& r) {
    r.field("AutoShootMachineGun", AutoShootMachineGun);
    r.field("isHandGranade", isHandGranade);
    r.field("playerHead", playerHead);
    r.field("playerHands", playerHands);
    r.field("gunAnimator", gunAnimator);
    r.field("bulletPrefab", bulletPrefab);
    r.field("CameraReloadInitialPosition", CameraReloadInitialPosition);
    r.field("CameraReloadPosition", CameraReloadPosition);
    r.field("CameraShootPosition", CameraShootPosition);
    r.field("bulletInitialPos", bulletInitialPos);
    r.field("bulletParticle1", bulletParticle1);
    r.field("bulletParticle2", bulletParticle2);
    r.field("rocketMissile", rocketMissile);
}

// The aim image is not among the reflected fields and is read once here, so the game manager must
// exist by then. Otherwise this leaves aimSprite unset, and code using it has to test it.
void WeaponBase::onStart() {
    if (GameManager::instance == nullptr) {
        engine::log::warning("WARNING: weapon on " + object().path() +
                             " found no GameManager; it has no aim image to reset after bursts");
        return;
    }
    aimSprite = GameManager::instance->aimSprite;
}
