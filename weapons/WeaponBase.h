#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"

// The weapon of a machine gun or a shoulder rocket launcher, on the gun's operator (the
// level's soldier). A sniper rifle carries none: that is how the fire control tells them apart.
class WeaponBase : public engine::Component {
public:
    // Fires a burst when the fire button is released, instead of firing by itself while an
    // enemy is under the crosshair.
    bool AutoShootMachineGun = false;
    // Launches the hand-held rocket (the game manager's playerMissileRocketHands).
    bool isHandGranade = false;
    // The soldier's head, shown only while the machine-gun reload looks at the gun.
    engine::Ref<engine::SceneObject> playerHead;
    engine::Ref<engine::SceneObject> playerHands;
    // Carries the gun's animator: the bool "Fire" and the trigger "ReloadGun".
    engine::Ref<engine::SceneObject> gunAnimator;
    // The machine-gun bullet.
    engine::TemplateRef bulletPrefab;
    // Camera stops of the machine-gun reload.
    engine::Ref<engine::Transform> CameraReloadInitialPosition;
    engine::Ref<engine::Transform> CameraReloadPosition;
    engine::Ref<engine::Transform> CameraShootPosition;
    // The muzzle: bullets and rockets start here.
    engine::Ref<engine::Transform> bulletInitialPos;
    // The aim image, taken from the game manager; turned back to opaque white after bursts.
    engine::Ref<engine::Image> aimSprite;
    // Muzzle effects, played by the gun's animation events.
    engine::Ref<engine::ParticleSystem> bulletParticle1;
    engine::Ref<engine::ParticleSystem> bulletParticle2;
    // The missile shown on the launcher while aiming.
    engine::Ref<engine::SceneObject> rocketMissile;

    void reflect(engine::Reflector& r) override;

    // Takes the game manager's aim image.
    void onStart() override;
};
