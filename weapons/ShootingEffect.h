#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"

// The store's preview fire, on a gun model of the store: while the player holds a finger on a
// collider tagged "StoreGun" the gun turns to the store's preview pose and fires a preview shot
// every bulletsDelay seconds; lifting the finger anywhere stops it and turns the gun back.
// States: idle -> (pointer down on a "StoreGun") shooting -> (pointer up) idle.
class ShootingEffect : public engine::Component {
public:
    // The preview bullet; it carries a PlaneTransformer.
    engine::TemplateRef gunBullets;
    // Carries the gun model's animator, taken into gunAnimatorObj before the first frame.
    engine::Ref<engine::SceneObject> gunAnimator;
    engine::Ref<engine::Animator> gunAnimatorObj;
    // The parent given to each preview bullet.
    engine::Ref<engine::SceneObject> bulletPos;
    // The muzzle flash.
    engine::Ref<engine::ParticleSystem> bulletParticle;
    // Seconds between preview shots, and seconds the sprites stay shown per shot.
    float bulletsDelay = 0.2f;
    float muzzleDisableDelay = 0.2f;
    // Sprites flashed with each shot.
    std::vector<engine::Ref<engine::SceneObject>> UiSprites;
    // The local rotation of this component's parent before any preview turned it.
    glm::quat savedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<ShootingEffect> m);

    // Takes the animator and the parent's rotation.
    void onStart() override;
    // Starts or stops the preview from the pointer.
    void onUpdate() override;

    void StartShooting();
    void StopShooting();
    // One preview shot: sprites, bullet and flash.
    engine::Sequence PlayBulletsEffects();

private:
    engine::Sequence repeatShots();
    void showSprites(bool on);
};
