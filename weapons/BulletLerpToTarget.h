#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// A bullet thrower on a shooter in the level. Once the camera comes within 2100 units it fires
// bursts of "BulletPrefab" bullets that glide to a point scattered around its aim, with a
// random pause before and after each burst. It shoots at the player's bases (or, as a drone, at
// the camera) — or, in the player's hand, at the enemies. The cycle ends for good when the
// list it aims from is found empty.
class BulletLerpToTarget : public engine::Component {
public:
    // Where the bullets appear.
    engine::Ref<engine::Transform> shootingPos;
    // Each bullet's glide speed.
    float bulletSpeed = 5.0f;
    // Radius of the scatter around the aim point.
    float sphereArea = 5.0f;
    // Seconds between the bullets of a burst.
    float fireDelay = 0.05f;
    // Range of the pause before and after each burst, seconds.
    float minNextFireDelay = 3.0f;
    float maxNextFireDelay = 3.0f;
    // Range of the burst length; the upper bound is never drawn.
    int32_t minBulletPerBrust = 0;
    int32_t maxBulletPerBrust = 0;
    // Shoots at the enemies, from the player's side.
    bool inPlayerHand = false;
    // Its bullets never hurt anybody.
    bool isDummyBullets = false;
    // Aims at the main camera instead of at a base (enemy side only).
    bool isDrone = false;
    // The target object of the latest bullet, and the index of the latest pick in its list.
    engine::Ref<engine::SceneObject> targetObject;
    int32_t randomEnemy = 0;
    // Aim point of the current burst.
    glm::vec3 RandomTargetPosition{0.0f};

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<BulletLerpToTarget> m);

    // Starts the burst cycle.
    void onStart() override;

    // Creates one bullet aimed around the burst's point.
    void InstantiateBullet();

    // Waits for the camera, then pauses, bursts and pauses again, over and over.
    engine::Sequence BurstCycle();

    // The thrower wakes up once the camera is nearer than this many units.
    static constexpr float kWakeDistance = 2100.0f;

private:
    bool pickAimPoint();
};
