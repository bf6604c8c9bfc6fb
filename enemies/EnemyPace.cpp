/*
 * Rescales the timing, speed and health fields of an enemy's components in place, searching its
 * children for each component type in turn. Durations and delays are multiplied by the inverse of
 * speed, while forward speed is multiplied by speed itself.
 */
#include "enemies/EnemyPace.h"

#include <cmath>

#include "enemies/DroneTransformer.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/RandomWaypoints.h"
#include "enemies/ShootingFromAeroplane.h"
#include "enemies/ThrowRocket.h"
#include "enemies/TorpedoRocketThrower.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenPath.h"
#include "health/EnemyHealth.h"

namespace {

template <class T, class Change>
void forEach(engine::SceneObject& enemy, Change change) {
    for (T* each : enemy.getAllInChildren<T>(true)) change(*each);
}

}  // namespace

// Factors of zero or below are ignored, like 1. The fields are multiplied where they stand, so a
// second call on the same enemy compounds the first.
void ApplyEnemyPace(engine::SceneObject& enemy, float speed, float toughness) {
    if (speed > 0.0f && speed != 1.0f) {
        // At speed 2 this is 0.5, so a drone's flight range of 15 to 30 seconds becomes 7.5 to 15.
        const float quicker = 1.0f / speed;
        forEach<engine::tween::TweenPath>(enemy, [&](auto& path) { path.duration *= quicker; });
        forEach<RandomWaypoints>(enemy, [&](auto& loop) { loop.moveDuration *= quicker; });
        forEach<DroneTransformer>(enemy, [&](auto& drone) {
            drone.minTime *= quicker;
            drone.maxTime *= quicker;
        });
        forEach<PlaneTransformer>(enemy, [&](auto& mover) { mover.planeMoverSpeed *= speed; });
        forEach<ShootingFromAeroplane>(enemy, [&](auto& gun) {
            gun.minDelay *= quicker;
            gun.maxDelay *= quicker;
        });
        forEach<ThrowRocket>(enemy, [&](auto& thrower) {
            thrower.minDelay *= quicker;
            thrower.maxDelay *= quicker;
        });
        forEach<TorpedoRocketThrower>(enemy, [&](auto& dropper) {
            dropper.minDelayToThrowRocket *= quicker;
            dropper.maxDelayToThrowRocket *= quicker;
        });
    }
    if (toughness > 0.0f && toughness != 1.0f) {
        forEach<EnemyHealth>(enemy, [&](auto& health) {
            // Hits are whole numbers, rounded to the nearest with halves going up: 5 hits at
            // toughness 1.5 give 7.5, stored as 8.
            health.playerRemainingHealth = static_cast<int32_t>(
                std::lround(static_cast<float>(health.playerRemainingHealth) * toughness));
        });
    }
}
