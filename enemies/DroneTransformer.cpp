/*
 * Runs a drone's attack as a loop of single flights. FindNewTarget puts the drone back at its
 * start, chooses an aim point and starts one tween; when that tween completes, reachTarget sets
 * off the blast, hurts the player and calls FindNewTarget again. The aim point is fixed at
 * take-off and not updated in flight. The loop ends in leave, when there is neither a base nor a
 * gun to attack.
 */
#include "enemies/DroneTransformer.h"

#include "enemies/EnemyHits.h"
#include "enemies/EnemySpawn.h"
#include "enemies/LevelTargets.h"
#include "enemies/RemainingTargetsText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "feedback/ThreatMarks.h"
#include "flow/LevelInfo.h"

namespace {

constexpr const char* kName = "DroneTransformer";

}  // namespace

void DroneTransformer::reflect(engine::Reflector& r) {
    r.field("selfDestructionExplosion", selfDestructionExplosion);
    r.field("Target", Target);
    r.field("minTime", minTime);
    r.field("maxTime", maxTime);
    r.field("initialPosition", initialPosition);
}

void DroneTransformer::methods(engine::Methods<DroneTransformer> m) {
    m.add("FindNewTarget", &DroneTransformer::FindNewTarget);
}

// The start must be stored before the first FindNewTarget, which writes initialPosition back to
// the transform.
void DroneTransformer::onStart() {
    initialPosition = transform().localPosition();
    FindNewTarget();
}

void DroneTransformer::FindNewTarget() {
    transform().setLocalPosition(initialPosition);
    LevelInfo* level = CurrentLevelFor(kName);
    if (level == nullptr) return;
    glm::vec3 aimPoint{0.0f};
    if (engine::SceneObject* base = RandomPlayerBase(*level)) {
        Target = &base->transform();
        aimPoint = base->transform().position();
    } else if (engine::Transform* gun = PlayerGunTarget()) {
        // With every base gone a drone that waited at its start would hold the mission open
        // for ever: it dives at the gun instead, blowing up just short of the muzzle.
        if (Target.get() != gun) {
            engine::log::info("The drone " + object().path() +
                              " has no player base left; it flies at the gun");
        }
        Target = gun;
        const glm::vec3 away = transform().position() - gun->position();
        const float distance = glm::length(away);
        // Measured from the start position restored above. From 100 units away the drone flies 86
        // and stops 14 short; from 10 units away the offset stays whole, so the aim point is where
        // it already is, and a distance of 0 is never divided by.
        aimPoint = gun->position() + (distance > kGunStandOff ? away / distance * kGunStandOff : away);
    } else {
        leave(*level);
        return;
    }
    // FindNewTarget can also be called by name in mid-flight, and two running tweens would both
    // move the drone.
    if (flight_.isActive()) flight_.kill();
    flight_ = engine::tween::move(transform(), aimPoint, engine::random::range(minTime, maxTime))
                  .setEase(engine::tween::Ease::Linear)
                  .onComplete([self = engine::Ref<DroneTransformer>(this)] {
                      if (self) self->reachTarget();
                  });
}

void DroneTransformer::leave(LevelInfo& level) {
    // Nothing left to attack at all: the drone turns away and counts as gone, so the
    // mission can still be decided.
    engine::log::warning("WARNING: the drone " + object().path() +
                         " has neither a player base nor a gun to fly at; it leaves and counts as gone");
    Target = nullptr;
    UnmarkTarget(object());
    // This can already decide the level through the opponent's bar; RequestLevelComplete then does
    // nothing.
    CountTargetDown(level, object());
    if (level.totalTargets == 0) RequestLevelComplete();
    engine::destroy(object());
}

// The blast takes the drone's current pose, so it has to come before FindNewTarget moves the drone
// back.
void DroneTransformer::reachTarget() {
    SpawnScaled(selfDestructionExplosion, transform().position(), transform().rotation(), kBlastScale, *this,
                "selfDestructionExplosion");
    HurtPlayer();
    if (LevelInfo* level = CurrentLevelFor(kName)) ShowRemainingTargets(*level);
    FindNewTarget();
}
