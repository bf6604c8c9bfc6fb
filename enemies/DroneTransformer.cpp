/*
 * Flies the drone in a loop of one tween per flight. FindNewTarget puts it back at its start,
 * picks a base and begins the move; the tween's completion calls reachTarget, which ends by
 * calling FindNewTarget again. The loop stops when there is no current level or no base.
 */
#include "enemies/DroneTransformer.h"

#include "enemies/EnemyHits.h"
#include "enemies/EnemySpawn.h"
#include "enemies/LevelTargets.h"
#include "enemies/RemainingTargetsText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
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

void DroneTransformer::onStart() {
    // Must be recorded before the first FindNewTarget, which moves the drone to this position.
    initialPosition = transform().localPosition();
    FindNewTarget();
}

void DroneTransformer::FindNewTarget() {
    transform().setLocalPosition(initialPosition);
    LevelInfo* level = CurrentLevelFor(kName);
    if (level == nullptr) return;
    engine::SceneObject* base = RandomPlayerBase(*level);
    if (base == nullptr) {
        engine::log::warning("WARNING: the drone " + object().path() +
                             " has no player base to fly at; it stays at its start");
        Target = nullptr;
        return;
    }
    Target = &base->transform();
    // FindNewTarget can also be called by name in mid-flight; without this, two tweens would move
    // the drone at once.
    if (flight_.isActive()) flight_.kill();
    flight_ = engine::tween::move(transform(), base->transform().position(),
                                  engine::random::range(minTime, maxTime))
                  .setEase(engine::tween::Ease::Linear)
                  .onComplete([self = engine::Ref<DroneTransformer>(this)] {
                      if (self) self->reachTarget();
                  });
}

void DroneTransformer::reachTarget() {
    // The blast takes the drone's present pose, so it has to come before FindNewTarget moves the
    // drone away.
    SpawnScaled(selfDestructionExplosion, transform().position(), transform().rotation(), kBlastScale, *this,
                "selfDestructionExplosion");
    HurtPlayer();
    if (LevelInfo* level = CurrentLevelFor(kName)) ShowRemainingTargets(*level);
    FindNewTarget();
}
