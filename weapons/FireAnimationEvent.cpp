/*
 * Turns the named events of a gun's animation clips into calls on the gun. Muzzle events go to the
 * weapon in play, reload events go to the ReloadGun found at or above this object when the event
 * comes, and the remaining handlers are empty.
 */
#include "weapons/FireAnimationEvent.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "weapons/GunInPlay.h"
#include "weapons/ReloadGun.h"
#include "weapons/ShotHelpers.h"
#include "weapons/WeaponBase.h"

void FireAnimationEvent::reflect(engine::Reflector& r) { r.field("inactive", inactive); }

// Events find their handlers by these strings, so a renamed method must keep its old string. The
// empty handlers are registered as well, so that their names still resolve.
void FireAnimationEvent::methods(engine::Methods<FireAnimationEvent> m) {
    m.add("Fire", &FireAnimationEvent::Fire);
    m.add("PlayParticles", &FireAnimationEvent::PlayParticles);
    m.add("AllowReloadingGun", &FireAnimationEvent::AllowReloadingGun);
    m.add("ResetCamera", &FireAnimationEvent::ResetCamera);
    m.add("DisableZoom", &FireAnimationEvent::DisableZoom);
    m.add("StopFire", &FireAnimationEvent::StopFire);
    m.add("StartFire", &FireAnimationEvent::StartFire);
    m.add("RemoveBullet", &FireAnimationEvent::RemoveBullet);
    m.add("ReloadStart", &FireAnimationEvent::ReloadStart);
    m.add("Reload", &FireAnimationEvent::Reload);
    m.add("ActivateBullet", &FireAnimationEvent::ActivateBullet);
}

void FireAnimationEvent::onStart() {
    if (inactive) return;
    // The field has the same name as its type, so the type needs the leading :: inside this class.
    WeaponBase = getInParents<::WeaponBase>();
}

// Asks for the gun in play instead of using the WeaponBase field, so the inactive flag does not
// silence the muzzle effects. Either particle may be unset.
void FireAnimationEvent::Fire() {
    ::WeaponBase* weapon = gun_in_play::weapon();
    if (weapon == nullptr) return;
    if (weapon->bulletParticle1) weapon->bulletParticle1->play();
    if (weapon->bulletParticle2) weapon->bulletParticle2->play();
}

void FireAnimationEvent::PlayParticles() { Fire(); }

// Logs when no ReloadGun is found, because the gun would then stay in its reloading state;
// ResetCamera passes over the same case in silence.
void FireAnimationEvent::AllowReloadingGun() {
    auto* reload = getInParents<ReloadGun>();
    if (reload == nullptr) {
        engine::log::error("The reload clip on " + object().path() +
                           " ended but no ReloadGun sits on it or above it; the gun stays reloading");
        return;
    }
    reload->AllowReloading();
}

void FireAnimationEvent::ResetCamera() {
    if (auto* reload = getInParents<ReloadGun>()) reload->ResetCamera();
}

void FireAnimationEvent::DisableZoom() { shots::scaleFireButton(0.0001f, 0.01f); }

void FireAnimationEvent::StopFire() {}
void FireAnimationEvent::StartFire() {}
void FireAnimationEvent::RemoveBullet() {}
void FireAnimationEvent::ReloadStart() {}
void FireAnimationEvent::Reload() {}
void FireAnimationEvent::ActivateBullet() {}
