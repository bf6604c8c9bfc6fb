#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The magazine of the gun in play, on its operator next to WeaponBase. Every shot counts down;
// the shot that empties it hides the fire button, refills the count and starts a reload.
// States: ready -> (magazine empty) reloading -> (the clip's AllowReloadingGun event) ready.
// The sniper rifle and the rocket launcher play their own reload clip; a machine gun also
// moves the camera out to look at the gun and back.
class ReloadGun : public engine::Component {
public:
    // Shots left before the next reload.
    int32_t reloadAfter = 0;
    // The magazine size: reloadAfter as the scene sets it.
    int32_t reloadStartVal = 0;
    // Total shots left; counts down and changes nothing.
    int32_t bulletsAvailable = 0;
    // A reload is running; the fire button and the crosshair detector wait for it.
    bool isLoadingBullets = false;
    // Reload the machine-gun way (with the camera move).
    bool isMachineGun = false;
    // The gun is a shoulder rocket launcher.
    bool isShoulderRocket = false;
    // The camera's local height and pitch (degrees) in the scope.
    float GunYPos = 0.0f;
    float GunXRot = 0.0f;
    // Bullets of a release burst.
    int32_t brustToThrow = 12;
    // The main camera's local pose before any reload moved it (guns with WeaponBase only).
    glm::vec3 savedPosition{0.0f};
    glm::quat savedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<ReloadGun> m);

    // Takes the magazine size and the camera's pose.
    void onStart() override;

    // Counts one shot; the shot that empties the magazine starts a reload.
    void UpdateBulletsMagezine();
    // The plain reload: the gun's own clip, which ends it with AllowReloadingGun.
    void ReloadGunBullets();
    // The machine-gun reload: the camera looks at the gun while its clip plays.
    void ReloadMachineGunBullets();
    // Ends a reload: the fire button comes back and the camera returns.
    void AllowReloading();
    // Puts the main camera back to the saved pose (guns with WeaponBase only).
    void ResetCamera();

    // Seconds from the start of a machine-gun reload until the camera heads back to the gun.
    static constexpr float kMachineGunReturnDelay = 4.0f;
};
