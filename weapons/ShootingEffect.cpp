/*
 * Turns a pointer press on a store gun into a looping test fire, and a release into its end.
 * onUpdate casts a ray from the main camera and calls StartShooting, which turns this component's
 * parent and starts repeatShots; that loop starts PlayBulletsEffects as a separate sequence for
 * each shot. StopShooting ends them all together and turns the parent back to savedRotation, which
 * onStart has to take before the first turn.
 */
#include "weapons/ShootingEffect.h"

#include "economy/VehicleSelection.h"
#include "enemies/PlaneTransformer.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"

namespace {

// Seconds a preview bullet lives, and the turns to the preview pose and back.
constexpr float kPreviewBulletLife = 0.2f;
constexpr float kTurnIn = 0.3f;
constexpr float kTurnBack = 0.4f;

}  // namespace

void ShootingEffect::reflect(engine::Reflector& r) {
    r.field("gunBullets", gunBullets);
    r.field("gunAnimator", gunAnimator);
    r.field("bulletPos", bulletPos);
    r.field("bulletParticle", bulletParticle);
    r.field("bulletsDelay", bulletsDelay);
    r.field("muzzleDisableDelay", muzzleDisableDelay);
    r.field("UiSprites", UiSprites);
}

void ShootingEffect::methods(engine::Methods<ShootingEffect> m) {
    m.add("StartShooting", &ShootingEffect::StartShooting);
    m.add("StopShooting", &ShootingEffect::StopShooting);
    m.add("PlayBulletsEffects", &ShootingEffect::PlayBulletsEffects);
}

void ShootingEffect::onStart() {
    if (gunAnimator) gunAnimatorObj = gunAnimator->get<engine::Animator>();
    if (engine::Transform* parent = transform().parent()) savedRotation = parent->localRotation();
}

void ShootingEffect::onUpdate() {
    // The press branch returns whether or not the ray hits a gun, so a press elsewhere starts
    // nothing. A release is not tested for where it happens: it may come with no preview running,
    // and StopShooting then only turns the parent to the pose it started with.
    if (engine::input::pointerDown()) {
        // A press on a store control or an advert card is not a test shot.
        if (engine::ui::pressBelongsToInterface()) return;
        engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) return;
        auto hit = engine::physics::raycast(camera->screenPointToRay(engine::input::pointerPosition()));
        if (hit && hit->object && hit->object->compareTag("StoreGun")) StartShooting();
        return;
    }
    if (engine::input::pointerUp()) StopShooting();
}

void ShootingEffect::StartShooting() {
    if (gunAnimatorObj) gunAnimatorObj->setEnabled(true);
    engine::Transform* parent = transform().parent();
    const VehicleSelection* store = VehicleSelection::Instance();
    // Without a store or a parent only the turn is left out; the shots start all the same.
    if (store != nullptr && parent != nullptr) {
        engine::tween::rotateLocal(*parent, store->Rotations, kTurnIn);
    } else if (store == nullptr) {
        engine::log::warning("WARNING: no gun store preview pose to turn " + object().name() +
                             " to; it test-fires where it stands");
    }
    startSequence(repeatShots());
}

engine::Sequence ShootingEffect::repeatShots() {
    for (;;) {
        // Started rather than awaited, so the beat is bulletsDelay alone: with both delays at 0.2
        // s a shot starts every 0.2 s, not every 0.4 s.
        startSequence(PlayBulletsEffects());
        co_await engine::wait(bulletsDelay);
    }
}

engine::Sequence ShootingEffect::PlayBulletsEffects() {
    showSprites(true);
    // A template that was not set is passed over silently, one that is set but cannot be resolved
    // logs an error. In both cases the sprites and the muzzle flash still play.
    const engine::Template* source = gunBullets ? gunBullets.get() : nullptr;
    if (gunBullets && source == nullptr)
        engine::log::error("Prefab not found in Resources folder: " + gunBullets.name);
    if (source != nullptr) {
        engine::SceneObject* bullet =
            engine::instantiate(*source, transform().position(), transform().rotation());
        if (bullet != nullptr) {
            engine::Transform& shot = bullet->transform();
            if (bulletPos) shot.setParent(&bulletPos->transform(), true);
            shot.setLocalPosition(glm::vec3(0.0f));
            engine::tween::rotateLocal(shot, glm::vec3(0.0f), 0.000001f);
            // A copy: detaching changes the list of children.
            const std::vector<engine::Transform*> children = shot.children();
            // The children keep their world pose and from here on no longer move with the bullet.
            for (engine::Transform* child : children) child->setParent(nullptr, true);
            if (auto* mover = bullet->get<PlaneTransformer>()) mover->canTransform = true;
            engine::destroy(*bullet, kPreviewBulletLife);
        }
    }
    if (bulletParticle) bulletParticle->play();
    co_await engine::wait(muzzleDisableDelay);
    showSprites(false);
}

void ShootingEffect::StopShooting() {
    // Hidden here because stopAllSequences below also ends a shot still waiting out
    // muzzleDisableDelay, and that shot's own showSprites(false) then does not run.
    showSprites(false);
    if (engine::Transform* parent = transform().parent()) {
        engine::tween::rotateLocal(*parent, engine::eulerFromQuat(savedRotation), kTurnBack);
    }
    stopAllSequences();
}

void ShootingEffect::showSprites(bool on) {
    for (const auto& sprite : UiSprites) {
        if (sprite) sprite->setActive(on);
    }
}
