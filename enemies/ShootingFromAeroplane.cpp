/*
 * Runs an enemy aircraft's attack and its death as timed sequences. Shoot applies the damage at
 * the moment of firing, sends a bullet and starts CallShootFunction, which waits and calls Shoot
 * again, so the attack is a chain that ends when Shoot returns early. DestoyThePlane starts
 * PerformDestroyEffect, which takes the drone or the aircraft path; both call finish and then
 * destroy the object. The flag destroying_ keeps a death from running twice, and wreck_ carries
 * the place of the blast from leaveWreck to finish.
 */
#include "enemies/ShootingFromAeroplane.h"

#include "enemies/DroneTransformer.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemySpawn.h"
#include "enemies/FallingWreck.h"
#include "enemies/LevelTargets.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/RemainingTargetsText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "feedback/ThreatMarks.h"
#include "flow/GameInitialization.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"

namespace {

constexpr const char* kName = "ShootingFromAeroplane";
constexpr float kRegrowDuration = 2.0f;    // seconds
constexpr float kSpinLoopDuration = 2.0f;  // seconds per random turn
constexpr float kSpinRange = 360.0f;       // degrees either way on each axis
constexpr float kFallSpeed = 70.0f;        // units per second, straight down
constexpr float kDroneExplosionScale = 0.1f;

// A tutorial object that exists but is switched off counts as not running.
bool TutorialRunning() {
    return GameInitialization::instance != nullptr && GameInitialization::instance->isActiveAndEnabled();
}

}  // namespace

void ShootingFromAeroplane::reflect(engine::Reflector& r) {
    r.field("bulletPrefab", bulletPrefab);
    r.field("firePoint", firePoint);
    r.field("minDelay", minDelay);
    r.field("maxDelay", maxDelay);
    r.field("selfDestructionExplosion", selfDestructionExplosion);
    r.field("wreckPrefab", wreckPrefab);
    r.field("wreckGlideSpeed", wreckGlideSpeed);
    r.field("startPos", startPos);
    r.field("startRot", startRot);
    r.field("localScale", localScale);
    r.field("targetPosition", targetPosition);
}

void ShootingFromAeroplane::methods(engine::Methods<ShootingFromAeroplane> m) {
    m.add("Shoot", &ShootingFromAeroplane::Shoot);
    m.add("DestoyThePlane", &ShootingFromAeroplane::DestoyThePlane);
    m.add("MoveFromStart", &ShootingFromAeroplane::MoveFromStart);
    m.add("CallShootFunction", &ShootingFromAeroplane::CallShootFunction);
    m.add("PerformDestroyEffect", &ShootingFromAeroplane::PerformDestroyEffect);
}

// MoveFromStart reads these three values, so they must be taken before the aircraft is sent back.
// They overwrite whatever scene data loaded into the same fields.
void ShootingFromAeroplane::onStart() {
    startPos = transform().localPosition();
    startRot = transform().localEulerAngles();
    localScale = transform().localScale();
}

void ShootingFromAeroplane::onUpdate() {
    // A developer shortcut: every aircraft fires at once.
    if (engine::input::debugKeyDown(engine::input::Key::L)) Shoot();
}

// Each call that finds a target schedules its own next shot, so a call made while a chain runs
// adds a second chain beside it. Both early returns, no level and nothing to attack, schedule
// nothing.
void ShootingFromAeroplane::Shoot() {
    LevelInfo* level = CurrentLevelFor(kName);
    if (level == nullptr) return;
    engine::SceneObject* base = RandomPlayerBase(*level);
    if (base != nullptr) {
        targetPosition = base->transform().position();
    } else if (engine::Transform* gun = PlayerGunTarget()) {
        // With every base gone the aircraft strafes the gun: an attack that stopped here would
        // leave a mission nobody can lose.
        targetPosition = gun->position();
    } else {
        // Nothing left to attack at all: the shot chain ends here.
        return;
    }

    engine::Transform* muzzle = firePoint.get();
    if (muzzle == nullptr) {
        engine::log::error(object().path() +
                           ": ShootingFromAeroplane.firePoint is not set; the bullet leaves "
                           "from the aircraft itself. Set the barrel's transform in the scene");
        muzzle = &transform();
    }
    engine::SceneObject* bullet =
        SpawnFromTemplate(bulletPrefab, muzzle->position(), muzzle->rotation(), *this, "bulletPrefab");
    // The hit lands now, not when the bullet arrives, and even when no bullet was spawned. A shot
    // at the gun skips this step and still reaches HurtPlayer below.
    if (base != nullptr) HurtBase(*base);
    MarkAttacker(object());
    if (bullet != nullptr) {
        bullet->transform().setLocalScale(glm::vec3(1.0f));
        // The mover flies along the bullet's own forward axis, so this turn sets the whole course;
        // a target that moves later is not followed.
        bullet->transform().lookAt(targetPosition);
        if (auto* mover = bullet->get<PlaneTransformer>()) {
            mover->canTransform = true;
        } else {
            engine::log::warning("WARNING: the bullet " + bulletPrefab.name +
                                 " has no PlaneTransformer, so it does not fly");
        }
    }
    HurtPlayer();
    startSequence(CallShootFunction());
}

engine::Sequence ShootingFromAeroplane::CallShootFunction() {
    co_await engine::wait(engine::random::range(minDelay, maxDelay));
    Shoot();
}

void ShootingFromAeroplane::DestoyThePlane() {
    if (!object().activeSelf()) object().setActive(true);
    startSequence(PerformDestroyEffect());
}

void ShootingFromAeroplane::MoveFromStart() {
    engine::Transform& t = transform();
    t.setLocalPosition(startPos);
    t.setLocalEulerAngles(startRot);
    // Zero first, because the tween grows from the current scale up to the size saved in onStart.
    t.setLocalScale(glm::vec3(0.0f));
    engine::tween::scale(t, localScale, kRegrowDuration);
}

engine::Sequence ShootingFromAeroplane::PerformDestroyEffect() {
    // One death per aircraft: a second hit while it burns would count the target twice.
    if (destroying_) co_return;
    // Set before the first wait, so that a call arriving during the waits stops at the check
    // above, and before the counter is redrawn, since a target going down is to be off the count
    // at once. Nothing here clears it again.
    destroying_ = true;
    if (LevelManager::Instance != nullptr) ShowRemainingTargets(LevelManager::Instance->currentLevel);
    // Whatever brought it down, no off-screen arrow points at the wreck.
    UnmarkTarget(object());
    if (get<DroneTransformer>() != nullptr) {
        co_await destroyDrone();
    } else {
        co_await destroyAircraft();
    }
}

// No wreck is left on this path, so finish sets off the blast at the drone itself. The level's
// total is read after finish has counted the drone down.
engine::Sequence ShootingFromAeroplane::destroyDrone() {
    co_await engine::wait(0.1f);
    setBurning();
    spin();
    co_await engine::wait(0.2f);
    LevelInfo* level = CurrentLevelFor(kName);
    finish(kDroneExplosionScale, level);
    if (level != nullptr && level->totalTargets == 0) RequestLevelComplete();
    engine::destroy(object());
}

engine::Sequence ShootingFromAeroplane::destroyAircraft() {
    LevelInfo* level = CurrentLevelFor(kName);
    // In the tutorial the total drops before the burning starts: with totalTargets at 1 it becomes
    // 0 and tutorialEnded is set about 1.5 s before the aircraft is removed.
    if (TutorialRunning() && level != nullptr) {
        level->totalTargets -= 1;
        if (level->totalTargets == 0) GameInitialization::instance->tutorialEnded = true;
    }
    co_await engine::wait(0.1f);
    setBurning();
    // Called after setBurning, so the flames are already lit when they are handed to the wreck.
    leaveWreck();
    if (auto* body = get<engine::Rigidbody>()) {
        // Dynamic first: a kinematic body would not keep the velocity.
        body->isKinematic = false;
        body->setVelocity({0.0f, -kFallSpeed, 0.0f});
    }
    spin();
    co_await engine::wait(1.4f);
    // Fetched again because the current level may have changed during the 1.5 s of waiting.
    level = CurrentLevelFor(kName);
    finish(1.0f, level);
    if (TutorialRunning()) GameInitialization::instance->ActivePlane();
    engine::destroy(object());
}

void ShootingFromAeroplane::setBurning() {
    auto* mover = get<PlaneTransformer>();
    if (mover == nullptr || !mover->fireEffect) {
        engine::log::warning("WARNING: " + object().path() +
                             " has no fire effect (PlaneTransformer.fireEffect) to burn with");
        return;
    }
    mover->fireEffect->setActive(true);
}

void ShootingFromAeroplane::leaveWreck() {
    auto* mover = get<PlaneTransformer>();
    engine::SceneObject* fire = mover != nullptr && mover->fireEffect ? mover->fireEffect.get() : nullptr;
    wreck_ = LeaveWreck(object(), wreckPrefab, wreckGlideSpeed, fire);
}

void ShootingFromAeroplane::spin() {
    const glm::vec3 turn{engine::random::range(-kSpinRange, kSpinRange),
                         engine::random::range(-kSpinRange, kSpinRange),
                         engine::random::range(-kSpinRange, kSpinRange)};
    // Endless incremental loops add the same turn each time: a draw of 90 degrees on one axis
    // reaches 90 after 2 s and 180 after 4 s. Linear easing keeps the rate even where one loop
    // joins the next.
    engine::tween::rotateBlendable(transform(), turn, kSpinLoopDuration)
        .setLoops(-1, engine::tween::LoopType::Incremental)
        .setEase(engine::tween::Ease::Linear);
    if (auto* body = get<engine::Rigidbody>()) {
        body->isKinematic = false;
    } else {
        engine::log::warning("WARNING: " + object().path() +
                             " has no Rigidbody, so it does not fall when destroyed");
    }
    // Left enabled, the mover would go on driving the aircraft forward while it falls.
    if (auto* mover = get<PlaneTransformer>()) mover->setEnabled(false);
}

// Both callers destroy the object right after this, so its pose and its count are used here first.
// With a null level the kill is still reported, but no level's count is touched.
void ShootingFromAeroplane::finish(float explosionScale, LevelInfo* level) {
    // The blast goes off where the player sees the aircraft: at its wreck, when it left one.
    const engine::Transform& seen = wreck_ ? wreck_->transform() : transform();
    SpawnScaled(selfDestructionExplosion, seen.position(), seen.rotation(), explosionScale, *this,
                "selfDestructionExplosion");
    if (level != nullptr) {
        CountTargetDown(*level, object());
    } else {
        ReportTargetDestroyed();
    }
}
