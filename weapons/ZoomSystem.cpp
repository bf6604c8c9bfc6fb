/*
 * Turns presses and releases of the fire button into shots, by the kind of gun the soldier holds.
 * A press aims: the sniper rifle moves the main camera into the scope after a delay, the other
 * kinds raise the launcher or trigger the camera's zoom. A release fires, or backs out of a scope
 * that is not ready yet. Sniper and burst shots run as sequences that spawn a bullet, wait, and
 * hit what RaycastDetection holds at that later moment; a rocket gets its target at launch.
 * isPointerDown, isZoomPressed and isReadyToShootBullet link press, tweens and release, so the
 * order of setting them matters.
 */
#include "weapons/ZoomSystem.h"

#include <algorithm>

#include "enemies/LevelTargets.h"
#include "enemies/ShootingFromAeroplane.h"
#include "enemies/TorpedoRocket.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "feedback/HapticTouch.h"
#include "feedback/MissionStats.h"
#include "flow/GameInitialization.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "health/EnemyHealth.h"
#include "weapons/GunInPlay.h"
#include "weapons/MovementController.h"
#include "weapons/RaycastDetection.h"
#include "weapons/ReloadGun.h"
#include "weapons/ShotHelpers.h"
#include "weapons/WeaponBase.h"

namespace {

// Seconds of the sniper shot: the bullet's flight to the hit, then until the scope closes.
constexpr float kBulletFlight = 0.2f;
// Also the time a burst bullet stays in the scene once it has been handed to dropLater.
constexpr float kBulletAfterHit = 0.4f;
// Seconds between the bullets of a release burst, and from the last one to the hit.
constexpr float kBurstBulletGap = 0.01f;
constexpr float kBurstHitDelay = 0.2f;
// Seconds after a launch until the launcher shows a missile again.
constexpr float kMissileBackAfter = 1.5f;
// Seconds until the blast sound of a sniper kill and of a rocket or burst kill.
constexpr float kSniperBlastSoundDelay = 1.1f;
constexpr float kRocketBlastSoundDelay = 1.05f;

RaycastDetection* detector() { return RaycastDetection::instance; }

// The enemy the detector holds now, or nullptr: what a shot hits at its moment of impact.
engine::SceneObject* enemyUnderCrosshair() {
    RaycastDetection* found = detector();
    if (found == nullptr || !found->ObjectFound) return nullptr;
    return found->lastObject.get();
}

void setFire(bool on) {
    if (WeaponBase* weapon = gun_in_play::weapon())
        gun_in_play::setBool(weapon->gunAnimator.get(), "Fire", on);
}

void whitenAimSprite() {
    WeaponBase* weapon = gun_in_play::weapon();
    if (weapon != nullptr && weapon->aimSprite)
        weapon->aimSprite->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

// Takes the shot from the magazine. This is separate from MissionStats::CountShot, which keeps the
// mission's tally: a release burst calls this once per bullet but the tally once in all.
void countShot() {
    if (ReloadGun* reload = gun_in_play::magazine()) {
        reload->UpdateBulletsMagezine();
        return;
    }
    engine::log::warning("WARNING: the gun in play has no ReloadGun; its shots are not counted");
}

void dropLater(const engine::Ref<engine::SceneObject>& bullet, float seconds) {
    if (bullet) engine::destroy(*bullet, seconds);
}

// A bullet from the machine gun's muzzle.
engine::Ref<engine::SceneObject> muzzleBullet() {
    WeaponBase* weapon = gun_in_play::weapon();
    if (weapon == nullptr || !weapon->bulletInitialPos) {
        engine::log::warning(
            "WARNING: the gun in play has no WeaponBase muzzle (bulletInitialPos); no bullet flies");
        return nullptr;
    }
    // The muzzle is both spawn point and alignment, so the bullet leaves with the muzzle's own
    // position and rotation.
    return shots::spawnBullet(weapon->bulletPrefab, *weapon->bulletInitialPos, *weapon->bulletInitialPos);
}

}  // namespace

void ZoomSystem::reflect(engine::Reflector& r) {
    r.field("SnipperUI", SnipperUI);
    r.field("inGamePointer", inGamePointer);
}

void ZoomSystem::methods(engine::Methods<ZoomSystem> m) {
    m.add("MousDownCalled", &ZoomSystem::MousDownCalled);
    m.add("MouseUpCalled", &ZoomSystem::MouseUpCalled);
    m.add("PointerDowned", &ZoomSystem::PointerDowned);
    m.add("PointerUpped", &ZoomSystem::PointerUpped);
    m.add("StartBrustAttacks", &ZoomSystem::StartBrustAttacks);
    m.add("CallZoomInWithDelay", &ZoomSystem::CallZoomInWithDelay);
    m.add("DisableTheScope", &ZoomSystem::DisableTheScope);
    m.add("LaunchRocket", &ZoomSystem::LaunchRocket);
    m.add("ReactivateTheMissile", &ZoomSystem::ReactivateTheMissile);
    m.add("ThrowBrust", &ZoomSystem::ThrowBrust);
    m.add("PerformMultipleBrustAttacks", &ZoomSystem::PerformMultipleBrustAttacks);
    m.add("BrustAttack", &ZoomSystem::BrustAttack);
    m.add("ShootBulletWithoutTarget", &ZoomSystem::ShootBulletWithoutTarget);
}

void ZoomSystem::onStart() {
    // The gun may not be loaded yet, so a failure here is ignored; press and release both call
    // takeSoldier again.
    takeSoldier();
    gameInitialization = engine::findFirst<GameInitialization>(true);
}

// Finds the soldier once and keeps it. The x scale is stored at that moment as the size sniperFire
// tweens back to, so it has to be read before anything rescales the soldier. True means Soldier
// can be used.
bool ZoomSystem::takeSoldier() {
    if (Soldier) return true;
    engine::SceneObject* soldier = gun_in_play::soldier();
    if (soldier == nullptr) return false;
    Soldier = soldier;
    soldierScale = soldier->transform().localScale().x;
    return true;
}

engine::Image* ZoomSystem::buttonImage() {
    if (auto* own = get<engine::Image>()) return own;
    return getInChildren<engine::Image>(true);
}

bool ZoomSystem::tutorialActive() const {
    return gameInitialization && gameInitialization->object().activeInHierarchy();
}

void ZoomSystem::fadeMachineGunIcon(float alpha) {
    if (GameManager::instance == nullptr || !GameManager::instance->MachineGunIcon) return;
    auto* icon = GameManager::instance->MachineGunIcon->get<engine::Image>();
    if (icon == nullptr) return;
    engine::tween::fade(*icon, alpha, 0.2f);
}

void ZoomSystem::PointerDowned() { isPointerDown = true; }

void ZoomSystem::PointerUpped() { isPointerDown = false; }

// The press handler. For the sniper rifle it only prepares the zoom and leaves the rest to
// CallZoomInWithDelay; the other kinds take their aiming pose at once and dim the machine-gun
// icon.
void ZoomSystem::MousDownCalled() {
    if (tutorialActive()) gameInitialization->isDragActive = false;
    if (!takeSoldier()) {
        engine::log::warning("WARNING: the fire button was pressed before a gun was loaded; nothing fires");
        return;
    }
    auto* reload = Soldier->get<ReloadGun>();
    // A press during a reload is dropped before isPointerDown is set, so it neither aims nor
    // starts a zoom.
    if (reload != nullptr && reload->isLoadingBullets) return;
    isPointerDown = true;

    switch (gun_in_play::kindOf(*Soldier)) {
        case GunKind::ReleaseBurstMachineGun:
        case GunKind::OtherWeapon:
            if (engine::Camera* camera = gun_in_play::mainCamera()) {
                gun_in_play::setTrigger(&camera->object(), "zoom");
            }
            break;
        case GunKind::ShoulderRocket: {
            auto* weapon = Soldier->get<WeaponBase>();
            if (weapon->rocketMissile && !weapon->rocketMissile->activeSelf())
                weapon->rocketMissile->setActive(true);
            gun_in_play::setBool(Soldier.get(), "aimUp", true);
            break;
        }
        case GunKind::SniperRifle:
            gun_in_play::setBool(Soldier.get(), "aimUp", true);
            // Stays true until the release. While it is set, DisableTheScope and scopeClosed hold
            // back, so the closing of the previous shot's scope cannot undo this new zoom.
            isZoomPressed = true;
            if (engine::Image* image = buttonImage()) image->setEnabled(false);
            if (RaycastDetection* found = detector()) {
                // Forgets the enemy of the last aim, so a release before anything new is detected
                // counts as a shot without a target.
                found->lastObject = nullptr;
                found->CanDetect = true;
            }
            if (inGamePointer) inGamePointer->setActive(false);
            // The scope upgrade divides the delay: a factor of 2 halves it, a factor of 1 leaves
            // it whole.
            invoke("CallZoomInWithDelay", kZoomInDelay / scopeSpeed());
            return;
    }
    fadeMachineGunIcon(0.3f);
}

void ZoomSystem::CallZoomInWithDelay() {
    // The button was let go during the delay. MouseUpCalled has already put the gun back, so the
    // camera must not start to move.
    if (!isPointerDown) return;
    engine::Camera* camera = gun_in_play::mainCamera();
    LevelManager* level = LevelManager::Instance;
    if (camera == nullptr || level == nullptr || !level->cameraZoomPos) {
        engine::log::warning(
            "WARNING: no main camera or scope position (LevelManager.cameraZoomPos) to zoom into");
        return;
    }
    // The gun's own height and pitch shift the camera to fit its scope; without a ReloadGun both
    // are 0 and the camera goes to the scope position itself.
    auto* reload = Soldier ? Soldier->get<ReloadGun>() : nullptr;
    const float height = reload != nullptr ? reload->GunYPos : 0.0f;
    const float pitch = reload != nullptr ? reload->GunXRot : 0.0f;

    engine::Transform& view = camera->transform();
    // The world pose is kept, so the view does not jump: the tweens below start from where the
    // camera stands and close the distance to the new parent.
    view.setParent(level->cameraZoomPos.get(), true);
    // The callbacks hold references and test them, because this component or the camera may be
    // gone by the time a tween ends.
    engine::Ref<ZoomSystem> self = this;
    engine::Ref<engine::Transform> cam = view;
    // The end of this 0.5 s move is what makes the rifle ready to fire. Letting go earlier leads
    // MouseUpCalled to sniperCancel, even though the turn and the field of view have finished by
    // then.
    engine::tween::moveLocal(view, glm::vec3(0.0f, height, 0.0f), 0.5f).onComplete([self] {
        if (self) self->scopeReady();
    });
    engine::tween::rotateLocal(view, glm::vec3(pitch, 0.0f, 0.0f), 0.2f).onComplete([cam] {
        if (cam) engine::tween::moveZ(*cam, 3.0f, 0.2f, engine::tween::Space::Local).setRelative();
    });
    engine::Ref<engine::Camera> lens = camera;
    engine::tween::to([lens] { return lens ? lens->fieldOfView : 0.0f; },
                      [lens](float fov) {
                          if (lens) lens->fieldOfView = fov;
                      },
                      level->currentLevel.ZoomFovValue, 0.4f)
        .setOwner(*camera);
}

// The one place where isReadyToShootBullet becomes true; until then a release cancels instead of
// firing.
void ZoomSystem::scopeReady() {
    if (SnipperUI) SnipperUI->setActive(true);
    isReadyToShootBullet = true;
    if (tutorialActive()) gameInitialization->ReleaseTheZoomButton();
}

void ZoomSystem::MouseUpCalled() {
    // Cleared before any return below, so a zoom still waiting in CallZoomInWithDelay finds the
    // button up and gives up.
    isPointerDown = false;
    if (!takeSoldier()) return;
    const GunKind kind = gun_in_play::kindOf(*Soldier);
    if (kind == GunKind::SniperRifle) {
        auto* reload = Soldier->get<ReloadGun>();
        const bool reloading = reload != nullptr && reload->isLoadingBullets;
        // The rifle has three outcomes: scope not ready, the aim is cancelled; ready and loaded,
        // it fires; ready but reloading, the release does nothing.
        if (!isReadyToShootBullet) {
            sniperCancel();
        } else if (!reloading) {
            sniperFire();
        }
        return;
    }

    // The sniper rifle has returned above, and the remaining kinds count on a WeaponBase on the
    // soldier. The missile shown while aiming is hidden here as it leaves; after a rocket launch
    // ReactivateTheMissile brings it back.
    auto* weapon = Soldier->get<WeaponBase>();
    if (weapon->rocketMissile) weapon->rocketMissile->setActive(false);
    if (kind == GunKind::ReleaseBurstMachineGun) {
        startSequence(PerformMultipleBrustAttacks());
        shots::playGunShotSound();
    } else if (kind == GunKind::ShoulderRocket) {
        LaunchRocket();
        shots::playGunShotSound();
        gun_in_play::setBool(Soldier.get(), "aimUp", false);
    } else {
        return;
    }
    fadeMachineGunIcon(0.0f);
}

void ZoomSystem::sniperFire() {
    shots::playGunShotSound();
    HapticTouch::FailVibration();
    if (tutorialActive()) gameInitialization->EnableTheDragPanel();
    LevelManager* level = LevelManager::Instance;
    engine::Camera* camera = gun_in_play::mainCamera();
    if (camera != nullptr && level != nullptr && level->cameraNeutralPos) {
        // Only the parent changes here and the view stays in place. DisableTheScope later eases
        // the local pose to zero, which means home only under this neutral parent.
        camera->transform().setParent(level->cameraNeutralPos.get(), true);
    }
    // Has to be false before the shot's sequence ends, or DisableTheScope would return early and
    // leave the scope open.
    isZoomPressed = false;
    if (engine::Image* image = buttonImage()) image->setEnabled(true);

    RaycastDetection* found = detector();
    // The enemy held at release only chooses the kind of shot. Which enemy is hit is read again at
    // impact, 0.2 s later.
    if (found != nullptr && found->lastObject) {
        startSequence(ShootBullet(found->lastObject));
    } else {
        startSequence(ShootBulletWithoutTarget());
    }
    engine::tween::scale(Soldier->transform(), soldierScale, 0.1f);
}

// Undoes a press that was let go before the scope was ready. No shot is counted and no bullet is
// made.
void ZoomSystem::sniperCancel() {
    gun_in_play::setBool(Soldier.get(), "aimUp", false);
    isZoomPressed = false;
    if (engine::Image* image = buttonImage()) image->setEnabled(true);
    if (RaycastDetection* found = detector()) found->CanDetect = false;
    if (inGamePointer) inGamePointer->setActive(true);
    LevelManager* level = LevelManager::Instance;
    if (engine::Camera* camera = gun_in_play::mainCamera()) {
        if (level != nullptr && level->cameraNeutralPos) {
            camera->transform().setParent(level->cameraNeutralPos.get(), true);
        }
        // The field-of-view tween belongs to the camera component, not its transform, and runs on.
        engine::tween::killAll(&camera->transform());
    }
    DisableTheScope();
}

void ZoomSystem::DisableTheScope() {
    isReadyToShootBullet = false;
    // The button has been pressed for a new zoom since the shot. The camera is left to that zoom,
    // and only the readiness is taken back.
    if (isZoomPressed) return;
    engine::Camera* camera = gun_in_play::mainCamera();
    if (camera == nullptr) {
        // With no camera there is no move to wait for, so the overlay and the pointer are switched
        // back at once.
        scopeClosed();
        return;
    }
    engine::Transform& view = camera->transform();
    engine::tween::rotateLocal(view, glm::vec3(0.0f), 0.2f);
    engine::Ref<engine::Camera> lens = camera;
    engine::tween::to([lens] { return lens ? lens->fieldOfView : kNeutralFieldOfView; },
                      [lens](float fov) {
                          if (lens) lens->fieldOfView = fov;
                      },
                      kNeutralFieldOfView, 0.4f)
        .setOwner(*camera);
    engine::Ref<ZoomSystem> self = this;
    // The overlay goes only when this 0.5 s move ends, after the turn (0.2 s) and the field of
    // view (0.4 s), so the way back is seen through the scope.
    engine::tween::moveLocal(view, glm::vec3(0.0f), 0.5f).onComplete([self] {
        if (self) self->scopeClosed();
    });
}

void ZoomSystem::scopeClosed() {
    // Asked a second time, because a new press may have come during the 0.5 s of the camera's way
    // home.
    if (isZoomPressed) return;
    if (tutorialActive()) gameInitialization->EnableTheDragPanel();
    if (inGamePointer) inGamePointer->setActive(true);
    if (SnipperUI) SnipperUI->setActive(false);
    gun_in_play::setBool(Soldier.get(), "aimUp", false);
}

engine::Sequence ZoomSystem::ShootBullet(engine::Ref<engine::SceneObject> target) {
    // The hit is decided at impact from the detector, not from the enemy aimed at on release.
    (void)target;
    co_await sniperShot(true);
}

engine::Sequence ZoomSystem::ShootBulletWithoutTarget() { co_await sniperShot(false); }

// The sniper shot as a timeline: bullet at 0 s, hit at 0.2 s, magazine and scope at 0.6 s. A
// bullet that cannot be made does not stop it; the hit is still decided and the shot still
// counted.
engine::Sequence ZoomSystem::sniperShot(bool hadTarget) {
    MissionStats::CountShot();
    shots::flashMuzzle();
    engine::Ref<engine::SceneObject> bullet;
    engine::Camera* camera = gun_in_play::mainCamera();
    GameManager* manager = GameManager::instance;
    if (camera == nullptr || manager == nullptr || !manager->playerGunBulletInstantiatePos) {
        engine::log::warning(
            "WARNING: no main camera or GameManager.playerGunBulletInstantiatePos for the sniper bullet; "
            "none flies");
    } else {
        bullet = shots::spawnBullet(manager->playerGunBullet, *manager->playerGunBulletInstantiatePos,
                                    camera->transform());
    }
    co_await engine::wait(kBulletFlight);

    if (engine::SceneObject* enemy = enemyUnderCrosshair()) {
        // Read before the damage, as reportHit compares it with the state afterwards to tell a
        // kill from a hit on an enemy already falling.
        const bool wasGoingDown = IsGoingDown(*enemy);
        bool hit = false;
        // With a target at release the enemy's path is stopped first, and a torpedo or a plane can
        // be hit. Without one, only a plane that came under the crosshair during the flight is
        // hit, and no delayed blast sound is started.
        if (hadTarget) {
            shots::stopPathFollow(*enemy);
            if (auto* torpedo = enemy->get<TorpedoRocket>()) {
                torpedo->DestryTheRocket();
                hit = true;
            } else if (auto* plane = enemy->get<ShootingFromAeroplane>()) {
                plane->DestoyThePlane();
                startSequence(DestroyThePlaneSounds(kSniperBlastSoundDelay));
                hit = true;
            }
        } else if (auto* plane = enemy->get<ShootingFromAeroplane>()) {
            plane->DestoyThePlane();
            hit = true;
        }
        // An enemy with neither component took no damage, so nothing is reported for it.
        if (hit) shots::reportHit(*enemy, wasGoingDown);
    }

    dropLater(bullet, kBulletAfterHit);
    co_await engine::wait(kBulletAfterHit);
    countShot();
    DisableTheScope();
}

// The delay runs beside the caller, which does not wait for it. For a sniper kill the sound comes
// 1.1 s after the hit, 1.3 s after the shot.
engine::Sequence ZoomSystem::DestroyThePlaneSounds(float val) {
    co_await engine::wait(val);
    shots::playBlastSound();
}

void ZoomSystem::LaunchRocket() {
    HapticTouch::FailVibration();
    MissionStats::CountShot();
    shots::flashMuzzle();
    WeaponBase* weapon = gun_in_play::weapon();
    GameManager* manager = GameManager::instance;
    // Stays null when the weapon or the manager is absent. A source that is set therefore proves
    // that weapon is set too, and the check below depends on that when it reads bulletInitialPos.
    engine::SceneObject* source = nullptr;
    if (weapon != nullptr && manager != nullptr) {
        source = weapon->isHandGranade ? manager->playerMissileRocketHands.get()
                                       : manager->playerMissileRocket.get();
    }
    if (source == nullptr || !weapon->bulletInitialPos) {
        engine::log::error(
            "No rocket to launch: set GameManager.playerMissileRocket (or playerMissileRocketHands for a "
            "hand-held launcher) and the launcher's WeaponBase.bulletInitialPos");
    } else if (engine::SceneObject* rocket = engine::instantiate(*source, weapon->bulletInitialPos.get())) {
        // The rocket's original may be kept switched off in the scene.
        rocket->setActive(true);
        auto* flight = rocket->get<MovementController>();
        RaycastDetection* found = detector();
        if (found != nullptr && found->lastObject) {
            // Timed from the launch, not from the impact: the sound plays 1.05 s from now if an
            // enemy is held at this moment.
            startSequence(DestroyThePlaneSounds(kRocketBlastSoundDelay));
            // The target is handed over before the flight component is enabled, so it is in place
            // when the rocket starts to move. With no enemy held, HitTarget keeps the value the
            // rocket was made with.
            if (flight != nullptr) flight->HitTarget = &found->lastObject->transform();
        }
        if (flight != nullptr) {
            flight->setEnabled(true);
        } else {
            engine::log::warning("WARNING: rocket " + source->name() +
                                 " has no MovementController; it does not fly");
        }
    }
    // Reached after a failed launch as well: the shot is still taken from the magazine and the
    // missile still comes back.
    countShot();
    invoke("ReactivateTheMissile", kMissileBackAfter);
}

void ZoomSystem::ReactivateTheMissile() {
    WeaponBase* weapon = gun_in_play::weapon();
    // A press within the 1.5 s has already shown the missile again, and then nothing is left to
    // do.
    if (weapon == nullptr || !weapon->rocketMissile || weapon->rocketMissile->activeSelf()) return;
    weapon->rocketMissile->setActive(true);
}

// Starts the burst without waiting for it, so it can be called by name like a plain method.
void ZoomSystem::StartBrustAttacks() { startSequence(PerformMultipleBrustAttacks()); }

void ZoomSystem::ThrowBrust() { startSequence(BrustAttack()); }

engine::Sequence ZoomSystem::PerformMultipleBrustAttacks() {
    // The number of bullets is fixed before the loop, so counting shots on the way does not change
    // its length. With no magazine it is 0: no bullet flies, but the hit below is still decided.
    ReloadGun* reload = gun_in_play::magazine();
    const int32_t bullets = reload != nullptr ? reload->brustToThrow : 0;
    // The whole release burst is one shot for the tally: it hits once or not at all.
    MissionStats::CountShot();
    setFire(true);
    for (int32_t i = 0; i < bullets; ++i) {
        engine::Ref<engine::SceneObject> bullet = muzzleBullet();
        shots::flashMuzzle();
        HapticTouch::LightVibration();
        // The gaps add up before the hit: a burst of 5 takes 5 x 0.01 s plus 0.2 s, so the enemy
        // is read 0.25 s after the release.
        co_await engine::wait(kBurstBulletGap);
        countShot();
        dropLater(bullet, kBulletAfterHit);
    }
    co_await engine::wait(kBurstHitDelay);

    // A release burst destroys its target outright, whatever its hit counter says.
    if (engine::SceneObject* enemy = enemyUnderCrosshair()) {
        const bool wasGoingDown = IsGoingDown(*enemy);
        if (shots::stopPathFollow(*enemy)) {
            if (auto* health = enemy->get<EnemyHealth>()) health->IsDestroyed = true;
            setFire(false);
        }
        if (auto* torpedo = enemy->get<TorpedoRocket>()) {
            // Runs as the torpedo's own sequence, so it belongs to the torpedo and not to this
            // button.
            torpedo->startSequence(torpedo->PerformDestroyEffect());
            shots::reportHit(*enemy, wasGoingDown);
        } else if (auto* plane = enemy->get<ShootingFromAeroplane>()) {
            plane->DestoyThePlane();
            startSequence(DestroyThePlaneSounds(kRocketBlastSoundDelay));
            shots::reportHit(*enemy, wasGoingDown);
        }
    }
    whitenAimSprite();
    // Also covers a miss and an enemy without a path, where the firing animation has not been
    // switched off above.
    setFire(false);
    if (engine::Camera* camera = gun_in_play::mainCamera())
        gun_in_play::setTrigger(&camera->object(), "zoom");
}

// One machine-gun bullet. Unlike the release burst it works through the enemy's health: each hit
// does damage, and the enemy is brought down only once CanBeDestroyed is set. An enemy without
// EnemyHealth is not hit at all.
engine::Sequence ZoomSystem::BrustAttack() {
    MissionStats::CountShot();
    engine::Ref<engine::SceneObject> bullet = muzzleBullet();
    shots::flashMuzzle();
    co_await engine::wait(kBulletFlight);

    engine::SceneObject* enemy = enemyUnderCrosshair();
    EnemyHealth* health = enemy != nullptr ? enemy->get<EnemyHealth>() : nullptr;
    if (health != nullptr) {
        const bool wasGoingDown = IsGoingDown(*enemy);
        health->DamagePlayerHealth();
        // Read after the damage, so the hit that uses up the enemy's health brings it down in the
        // same shot.
        if (health->CanBeDestroyed) {
            if (shots::stopPathFollow(*enemy)) {
                health->IsDestroyed = true;
                setFire(false);
            }
            if (auto* torpedo = enemy->get<TorpedoRocket>()) {
                torpedo->startSequence(torpedo->PerformDestroyEffect());
            } else if (auto* plane = enemy->get<ShootingFromAeroplane>()) {
                plane->DestoyThePlane();
            }
        }
        // Reported for every damaging hit, also when the enemy flies on; reportHit works out
        // itself whether it was the kill.
        shots::reportHit(*enemy, wasGoingDown);
    }
    dropLater(bullet, kBulletAfterHit);
    whitenAimSprite();
    countShot();
    setFire(false);
}

float ZoomSystem::scopeSpeed() {
    // The rifle's SCOPE upgrade: the scope is ready sooner.
    if (LevelManager::Instance == nullptr) return 1.0f;
    // Never below 1, so a factor of 0 or 0.5 cannot lengthen the zoom delay or divide it by zero.
    // A factor of 1.5 cuts the delay to two thirds.
    return std::max(LevelManager::Instance->currentLevel.scopeSpeedFactor, 1.0f);
}
