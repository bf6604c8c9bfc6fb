/*
 * Flies a launched rocket from the gun's muzzle to its end. onStart detaches it and places it at
 * the muzzle; after that onUpdate either steers it at HitTarget or, without one, lets it wobble
 * forward. It ends by coming near its target, by touching an opponent, by flying too long without
 * a target or by leaving the play area, and each of these goes through explode. Only the arrival
 * at the target destroys the enemy and reports the hit.
 */
#include "weapons/MovementController.h"

#include <algorithm>
#include <cmath>

#include "enemies/LevelTargets.h"
#include "enemies/ShootingFromAeroplane.h"
#include "enemies/TorpedoRocket.h"
#include "engine/core/Clock.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "weapons/GunInPlay.h"
#include "weapons/ShotHelpers.h"
#include "weapons/WeaponBase.h"

void MovementController::reflect(engine::Reflector& r) {
    r.field("movementSpeed", movementSpeed);
    r.field("SmokeTrailDelayFactor", SmokeTrailDelayFactor);
    r.field("exPlosion", exPlosion);
    r.field("smokeTrails", smokeTrails);
    r.field("HitTarget", HitTarget);
    r.field("lateralFrequency", lateralFrequency);
    r.field("verticalFrequency", verticalFrequency);
    r.field("lateralAmplitude", lateralAmplitude);
    r.field("verticalAmplitude", verticalAmplitude);
    r.field("PlayCurveEffect", PlayCurveEffect);
    r.field("lerpDuration", lerpDuration);
    r.field("targetlessLifetime", targetlessLifetime);
    r.field("playAreaHalfWidth", playAreaHalfWidth);
    r.field("playAreaCeiling", playAreaCeiling);
}

void MovementController::methods(engine::Methods<MovementController> m) {
    m.add("EnableSmokeTrail", &MovementController::EnableSmokeTrail);
}

void MovementController::onStart() {
    // Detached so that the gun's later turns do not carry the rocket along.
    transform().setParent(nullptr, true);
    WeaponBase* weapon = gun_in_play::weapon();
    if (weapon != nullptr && weapon->bulletInitialPos) {
        transform().setPositionAndRotation(weapon->bulletInitialPos->position(),
                                           weapon->bulletInitialPos->rotation());
    } else {
        engine::log::warning(
            "WARNING: rocket " + object().name() +
            " found no muzzle (WeaponBase.bulletInitialPos) on the gun in play; it starts where it is");
    }
    if (HitTarget && PlayCurveEffect &&
        glm::distance(HitTarget->position(), transform().position()) > kCurveFromDistance) {
        // The first value is continuous, the other two are whole numbers. The spread along z is
        // small, so the detour goes mostly sideways and up or down in world axes.
        const glm::vec3 offset(engine::random::range(-150.0f, 150.0f),
                               static_cast<float>(engine::random::range(-150, 150)),
                               static_cast<float>(engine::random::range(-3, 3)));
        randomPosition = HitTarget->position() + offset;
        lerpStartTime = static_cast<float>(engine::time::now());
    }
    invoke("EnableSmokeTrail", SmokeTrailDelayFactor);
}

void MovementController::EnableSmokeTrail() {
    if (smokeTrails) smokeTrails->setActive(true);
}

void MovementController::onUpdate() {
    const float dt = engine::time::deltaTime();
    // HitTarget can turn null in mid-flight when its object goes away; the rocket then changes
    // over to wobble from where it is.
    if (HitTarget) {
        flyAtTarget(dt);
    } else {
        wobble(dt);
    }
    // Both tests are needed: arrival sets isBlasted, while a touch only leaves the object pending
    // destruction.
    if (isBlasted || object().isDestroyPending()) return;
    // A rocket that lost its target would otherwise fly on, trail and all, for ever.
    if ((!HitTarget && timeElapsed >= targetlessLifetime) || hasLeftThePlayArea()) {
        isBlasted = true;
        explode(false);
    }
}

// The limits are measured from the world's origin, and a rocket exactly on one is still inside.
// Height has no lower limit.
bool MovementController::hasLeftThePlayArea() const {
    const glm::vec3 at = transform().position();
    return std::abs(at.x) > playAreaHalfWidth || std::abs(at.z) > playAreaHalfWidth || at.y > playAreaCeiling;
}

void MovementController::flyAtTarget(float dt) {
    const glm::vec3 target = HitTarget->position();
    if (PlayCurveEffect) {
        const float elapsed = static_cast<float>(engine::time::now()) - lerpStartTime;
        // The aim slides from the offset point to the target's present position. With lerpDuration
        // 2, after 0.5 s t is 0.25 and the aim is a quarter of the way there. A duration of 0 aims
        // straight at the target and avoids the division.
        const float t = lerpDuration > 0.0f ? std::clamp(elapsed / lerpDuration, 0.0f, 1.0f) : 1.0f;
        transform().lookAt(randomPosition + t * (target - randomPosition));
    } else {
        transform().lookAt(target);
    }
    // Moves along the rocket's own forward axis, so the turn above has to come first.
    transform().translate(glm::vec3(0.0f, 0.0f, movementSpeed * dt));
    if (isBlasted || glm::distance(transform().position(), target) >= kArrivalDistance) return;

    isBlasted = true;
    engine::Ref<engine::SceneObject> enemy = &HitTarget->object();
    explode(true);
    // Read before the enemy is stopped and destroyed, so that reportHit gets its state from before
    // this hit.
    const bool wasGoingDown = IsGoingDown(*enemy);
    shots::stopPathFollow(*enemy);
    // An object with both components is handled as a torpedo and reported once; one with neither
    // gets the blast but no report.
    if (auto* torpedo = enemy->get<TorpedoRocket>()) {
        torpedo->DestryTheRocket();
        shots::reportHit(*enemy, wasGoingDown);
    } else if (auto* plane = enemy->get<ShootingFromAeroplane>()) {
        plane->DestoyThePlane();
        shots::reportHit(*enemy, wasGoingDown);
    }
}

void MovementController::wobble(float dt) {
    timeElapsed += dt;
    const float t = timeElapsed;
    // This is a direction of travel, not an offset: at movementSpeed 100 and lateralAmplitude 0.5
    // the sideways speed swings between -50 and 50 units a second while the forward speed stays
    // 100.
    const glm::vec3 step(lateralAmplitude * std::sin(t * lateralFrequency),
                         verticalAmplitude * std::cos(t * verticalFrequency), 1.0f);
    transform().translate(step * movementSpeed * dt);
}

// The rocket is destroyed whether or not a blast could be made. An unset exPlosion is passed over
// quietly; one that is set but yields no template is logged.
void MovementController::explode(bool thirdSize) {
    if (const engine::Template* blast = exPlosion.get()) {
        engine::SceneObject* made =
            engine::instantiate(*blast, transform().position(), transform().rotation());
        if (made != nullptr && thirdSize)
            made->transform().setLocalScale(made->transform().localScale() / 3.0f);
    } else if (exPlosion) {
        engine::log::error("Prefab not found in Resources folder: " + exPlosion.name);
    }
    engine::destroy(object());
}

void MovementController::onContact(const engine::Contact& contact) {
    if (contact.object) touched(*contact.object);
}

void MovementController::onTriggerEnter(engine::Collider& other) { touched(other.object()); }

void MovementController::touched(engine::SceneObject& other) {
    // Contacts and triggers both lead here, so the pending test keeps two touches in one frame
    // from making two blasts.
    if (!other.compareTag("Opponent") || object().isDestroyPending()) return;
    explode(false);
}
