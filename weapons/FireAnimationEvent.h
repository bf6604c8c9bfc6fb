#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WeaponBase;

// The receiver of a gun's animation events, on the object that carries the gun's animator
// (below the gun's operator). Muzzle events play the weapon's muzzle effects; the end of a
// reload clip ends the reload of the ReloadGun among its parents.
class FireAnimationEvent : public engine::Component {
public:
    // Takes no WeaponBase at the start.
    bool inactive = false;
    // The WeaponBase among its parents, taken before the first frame.
    engine::Ref<::WeaponBase> WeaponBase;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<FireAnimationEvent> m);

    // Takes the WeaponBase among its parents, unless inactive.
    void onStart() override;

    // A shot of the clip: plays the muzzle effects of the gun in play.
    void Fire();
    void PlayParticles();
    // The reload clip has ended.
    void AllowReloadingGun();
    // Puts the camera back to where the reload found it.
    void ResetCamera();
    // Hides the fire button at once.
    void DisableZoom();
    // Clip markers that change nothing.
    void StopFire();
    void StartFire();
    void RemoveBullet();
    void ReloadStart();
    void Reload();
    void ActivateBullet();
};
