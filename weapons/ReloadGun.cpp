/*
 * Counts shots down and runs the reload that follows an empty magazine. The last shot hides the
 * fire button, refills the count and raises isLoadingBullets, then either triggers the gun's clip
 * directly or first moves the camera out through two stops. AllowReloading ends both kinds by
 * clearing the flag and restoring the camera pose that onStart saved, so onStart must have run
 * before any camera move.
 */
#include "weapons/ReloadGun.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "flow/GameManager.h"
#include "weapons/GunInPlay.h"
#include "weapons/ShotHelpers.h"
#include "weapons/WeaponBase.h"

namespace {

// Seconds of each camera move of the machine-gun reload.
constexpr float kCameraStep = 0.2f;

// Switches only the renderer, so the head object itself stays active and its other components are
// untouched.
void showHead(const WeaponBase& weapon, bool on) {
    if (!weapon.playerHead) return;
    if (auto* mesh = weapon.playerHead->get<engine::MeshRenderer>()) mesh->setEnabled(on);
}

void showMachineGunIcon(bool on) {
    if (GameManager::instance == nullptr || !GameManager::instance->MachineGunIcon) return;
    GameManager::instance->MachineGunIcon->setActive(on);
}

// Moves and turns the camera to a stop of the reload. The stops ride on the gun with the
// camera, so the move is made in the camera's parent's space: a pose taken in world space when
// the move starts would be stale as soon as the player turns the gun, and would leave the view
// rolled against the horizon.
engine::tween::Tween moveCameraTo(engine::Transform& camera, const engine::Transform& stop) {
    const engine::Transform* parent = camera.parent();
    // A parent at (10, 0, 0) without rotation or scale and a stop at (10, 1, 0) give the local
    // target (0, 1, 0), which stays right however the parent moves afterwards.
    const glm::vec3 position =
        parent != nullptr ? parent->inverseTransformPoint(stop.position()) : stop.position();
    return engine::tween::moveLocal(camera, position, kCameraStep);
}

void turnCameraTo(engine::Transform& camera, const engine::Transform& stop) {
    const engine::Transform* parent = camera.parent();
    // Taking the parent's rotation off the stop's leaves the local one: a parent yawed 90 degrees
    // and a stop yawed 120 give a local yaw of 30.
    const glm::quat rotation =
        parent != nullptr ? glm::inverse(parent->rotation()) * stop.rotation() : stop.rotation();
    engine::tween::rotateLocal(camera, engine::eulerFromQuat(rotation), kCameraStep);
}

void cameraTo(engine::Transform& camera, const engine::Transform& stop) {
    moveCameraTo(camera, stop);
    turnCameraTo(camera, stop);
}

}  // namespace

// The full magazine size and the saved camera pose are left out because onStart fills them in from
// the scene's state.
void ReloadGun::reflect(engine::Reflector& r) {
    r.field("reloadAfter", reloadAfter);
    r.field("bulletsAvailable", bulletsAvailable);
    r.field("isMachineGun", isMachineGun);
    r.field("isShoulderRocket", isShoulderRocket);
    r.field("GunYPos", GunYPos);
    r.field("GunXRot", GunXRot);
    r.field("brustToThrow", brustToThrow);
}

void ReloadGun::methods(engine::Methods<ReloadGun> m) {
    m.add("UpdateBulletsMagezine", &ReloadGun::UpdateBulletsMagezine);
    m.add("ReloadGunBullets", &ReloadGun::ReloadGunBullets);
    m.add("ReloadMachineGunBullets", &ReloadGun::ReloadMachineGunBullets);
    m.add("AllowReloading", &ReloadGun::AllowReloading);
    m.add("ResetCamera", &ReloadGun::ResetCamera);
}

void ReloadGun::onStart() {
    // Has to be taken before the first shot, since reloadAfter itself is what the shots count
    // down.
    reloadStartVal = reloadAfter;
    if (reloadStartVal <= 0) {
        engine::log::warning("WARNING: the magazine of " + object().path() + " holds no shots (reloadAfter " +
                             std::to_string(reloadAfter) +
                             "); it never reloads. Set reloadAfter to the magazine size");
    }
    if (get<WeaponBase>() == nullptr) return;
    engine::Camera* camera = gun_in_play::mainCamera();
    if (camera == nullptr) {
        engine::log::warning("WARNING: no main camera to remember for the reload of " + object().path());
        return;
    }
    savedPosition = camera->transform().localPosition();
    savedRotation = camera->transform().localRotation();
}

void ReloadGun::UpdateBulletsMagezine() {
    --bulletsAvailable;
    --reloadAfter;
    // With a magazine of 3, the shots leave 2, 1 and 0, and the third one goes on to reload. A
    // count that starts at 0 or below goes further negative and never meets this test.
    if (reloadAfter != 0) return;
    shots::scaleFireButton(0.0f, 0.0f);
    // The count is full again as the reload begins, so isLoadingBullets, not reloadAfter, tells
    // whether the gun is ready.
    reloadAfter = reloadStartVal;
    if (isMachineGun) {
        ReloadMachineGunBullets();
    } else {
        ReloadGunBullets();
    }
}

void ReloadGun::ReloadGunBullets() {
    // Raised before the animator is looked up, so a gun without one stays in the reloading state
    // until AllowReloading is called.
    isLoadingBullets = true;
    engine::Animator* animator = get<engine::Animator>();
    if (animator == nullptr) {
        engine::log::error("Gun " + object().path() +
                           " has no Animator with a reload clip; it stays reloading. Give it a \"ReloadGun\" "
                           "trigger whose clip ends with the AllowReloadingGun event");
        return;
    }
    animator->setTrigger("ReloadGun");
}

void ReloadGun::ReloadMachineGunBullets() {
    WeaponBase* weapon = get<WeaponBase>();
    engine::Camera* camera = gun_in_play::mainCamera();
    if (weapon == nullptr || camera == nullptr || !weapon->CameraReloadInitialPosition ||
        !weapon->CameraReloadPosition || !weapon->CameraShootPosition) {
        engine::log::warning("WARNING: machine gun " + object().path() +
                             " lacks a WeaponBase with its three reload camera poses or a main camera; "
                             "it reloads with its own clip instead");
        ReloadGunBullets();
        return;
    }
    isLoadingBullets = true;
    engine::Transform& view = camera->transform();
    // The callbacks run after this method has returned, when the gun or camera may have been
    // destroyed, so they hold Refs and test them first.
    engine::Ref<WeaponBase> gun = weapon;

    // The way out takes two steps of kCameraStep: at 0.2 s the first stop is reached, the icon
    // goes and the head shows; at 0.4 s the second stop is reached and the clip is triggered. Only
    // the second step turns the camera.
    moveCameraTo(view, *weapon->CameraReloadInitialPosition)
        .onComplete([gun, cam = engine::Ref<engine::Transform>(view)] {
            if (!gun || !cam) return;
            showMachineGunIcon(false);
            showHead(*gun, true);
            if (!gun->CameraReloadPosition) return;
            moveCameraTo(*cam, *gun->CameraReloadPosition).onComplete([gun] {
                if (gun) gun_in_play::setTrigger(gun->gunAnimator.get(), "ReloadGun");
            });
            turnCameraTo(*cam, *gun->CameraReloadPosition);
        });

    // The way back runs on its own clock, whatever the first chain is doing.
    moveCameraTo(view, *weapon->CameraReloadInitialPosition)
        .setDelay(kMachineGunReturnDelay)
        .onComplete([gun, cam = engine::Ref<engine::Transform>(view)] {
            if (!gun || !cam) return;
            showHead(*gun, false);
            if (gun->CameraShootPosition) cameraTo(*cam, *gun->CameraShootPosition);
            showMachineGunIcon(true);
        });
}

void ReloadGun::AllowReloading() {
    // A crosshair-fire machine gun fires by itself: its fire control stays hidden.
    const WeaponBase* weapon = get<WeaponBase>();
    // A gun without a WeaponBase has no auto-fire setting to consult, so its button comes back as
    // well.
    if (weapon == nullptr || weapon->AutoShootMachineGun)
        shots::scaleFireButton(shots::kFireButtonShownScale, 0.2f);
    isLoadingBullets = false;
    ResetCamera();
}

void ReloadGun::ResetCamera() {
    if (get<WeaponBase>() == nullptr) return;
    engine::Camera* camera = gun_in_play::mainCamera();
    if (camera == nullptr) return;
    // Sets the pose at once instead of tweening. The saved pose is local, so it holds whichever
    // way the gun has been turned since onStart.
    camera->transform().setLocalPosition(savedPosition);
    camera->transform().setLocalRotation(savedRotation);
}
