/*
 * Holds the steps that guns share around a shot: the visual bullet, the sounds, the muzzle flash,
 * the fire button's size and the report of a hit. The functions look up the loaded gun and the
 * managers anew at each call and leave out their effect when one is absent, so a shot goes on
 * without its sound or flash. What is kept between calls is the flash cached in lastFlash.
 * reportHit depends on its caller having asked IsGoingDown before doing the damage.
 */
#include "weapons/ShotHelpers.h"

#include "enemies/EnemiesBlastSoundManager.h"
#include "enemies/LevelTargets.h"
#include "enemies/PlaneTransformer.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"
#include "feedback/HitMarker.h"
#include "feedback/HitSparks.h"
#include "feedback/SFXplayer.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "weapons/GunInPlay.h"
#include "weapons/MuzzleFlash.h"

namespace shots {

engine::Ref<engine::SceneObject> spawnBullet(const engine::TemplateRef& bullet, engine::Transform& spawnPoint,
                                             engine::Transform& alignUnder) {
    // A gun given no bullet template (a rocket launcher's crosshair fire) shows no bullet.
    if (!bullet) return nullptr;
    const engine::Template* source = bullet.get();
    if (source == nullptr) {
        engine::log::error("Prefab not found in Resources folder: " + bullet.name);
        return nullptr;
    }
    engine::SceneObject* made = engine::instantiate(*source, spawnPoint.position(), spawnPoint.rotation());
    if (made == nullptr) return nullptr;
    engine::Transform& shot = made->transform();
    // Parenting, zeroing the local pose and detaching with the world pose kept leaves the bullet
    // exactly at alignUnder's position and rotation. The final pose is therefore alignUnder's, not
    // spawnPoint's: given the camera as alignUnder, the bullet starts at the camera and flies
    // along its view.
    shot.setParent(&alignUnder, true);
    shot.setLocalPosition(glm::vec3(0.0f));
    shot.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    shot.setParent(nullptr, true);
    if (auto* mover = made->get<PlaneTransformer>()) {
        mover->canTransform = true;
    } else {
        engine::log::warning("WARNING: bullet " + bullet.name +
                             " has no PlaneTransformer; it stays where it was made");
    }
    return made;
}

bool stopPathFollow(engine::SceneObject& enemy) {
    auto* path = enemy.get<engine::tween::TweenPath>();
    if (path == nullptr) return false;
    // Ends all tweens of the transform, not just those of the path, so whatever moves the enemy
    // next starts without a tween pulling against it.
    engine::tween::killAll(&enemy.transform());
    engine::destroy(*path);
    return true;
}

void playGunShotSound() {
    engine::SceneObject* gun =
        LevelManager::Instance != nullptr ? LevelManager::Instance->CurrentGun.get() : nullptr;
    SFXplayer* sound = gun != nullptr ? gun->get<SFXplayer>() : nullptr;
    if (sound == nullptr) {
        engine::log::warning("WARNING: the loaded gun has no SFXplayer on its root; the shot makes no sound");
        return;
    }
    sound->PlayReload();
}

void playBlastSound() {
    engine::SceneObject* carrier =
        GameManager::instance != nullptr ? GameManager::instance->BlastSound.get() : nullptr;
    auto* blasts = carrier != nullptr ? carrier->get<EnemiesBlastSoundManager>() : nullptr;
    if (blasts == nullptr) {
        engine::log::warning(
            "WARNING: no EnemiesBlastSoundManager on the game manager's BlastSound; the blast is silent");
        return;
    }
    blasts->PlayReload();
}

void scaleFireButton(float scale, float seconds) {
    engine::SceneObject* button = gun_in_play::fireButton();
    if (button == nullptr) {
        engine::log::warning("WARNING: the game manager has no zoomSystem fire button to show or hide");
        return;
    }
    // Zero or a negative time sets the scale at once, without making a tween.
    if (seconds <= 0.0f) {
        button->transform().setLocalScale(glm::vec3(scale));
        return;
    }
    engine::tween::scale(button->transform(), scale, seconds);
}

void reportHit(const engine::SceneObject& enemy, bool wasGoingDown) {
    // A kill is the change from not going down to going down across this one shot. A second hit on
    // an enemy already falling has wasGoingDown true, so it is reported as a plain hit with 0
    // left.
    const bool kill = !wasGoingDown && IsGoingDown(enemy);
    // Only a kill says how many are left.
    const int left = kill && LevelManager::Instance != nullptr
                         ? TargetsStillFlying(LevelManager::Instance->currentLevel)
                         : 0;
    ReportPlayerHit(kill, left);
    // Every enemy is a machine: the hit strikes sparks off it.
    ReportMetalHit(enemy.transform().position());
}

namespace {

// The flash of the gun that fired last: a gun carries one, and walking the whole gun model for
// it cost more than the flash itself on every shot.
// Made once and never freed, so no Ref outlives the pools at the program's end.
struct LastFlash {
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<MuzzleFlash> flash;
};
LastFlash& lastFlash() {
    static auto* last = new LastFlash;
    return *last;
}
// Empties both references on a static reset, so the next shot looks the flash up again.
const engine::StaticReset forgetFlash([] { lastFlash() = {}; });

}  // namespace

void flashMuzzle() {
    const LevelManager* keeper = LevelManager::Instance;
    if (keeper == nullptr || !keeper->CurrentGun) return;
    LastFlash& last = lastFlash();
    // The cached flash is used again only while the same gun is loaded and the flash still exists
    // and is active. Otherwise the gun is searched anew; a gun with no flash leaves the cache
    // empty and is searched again on its next shot.
    const bool known = last.gun.get() == keeper->CurrentGun.get() && last.flash &&
                       !last.flash->isDestroyed() && last.flash->object().activeInHierarchy();
    if (!known) {
        last.gun = keeper->CurrentGun;
        last.flash = keeper->CurrentGun->getInChildren<MuzzleFlash>();
    }
    if (last.flash) last.flash->Flash();
}

}  // namespace shots
