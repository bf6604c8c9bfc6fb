#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

struct LevelInfo;

// An enemy aircraft's attack and death. Each shot picks a random player base (the gun in play
// once every base is gone), hurts it and the player at once and sends a bullet flying at it for show; the
// next shot follows after a random pause. The destroy sequence sets the aircraft burning, spins it down,
// blows it up, counts it off the level's targets and removes it. Drones die through the same sequence, faster
// and with a smaller blast.
class ShootingFromAeroplane final : public engine::Component {
public:
    // The aircraft's bullet; it carries a PlaneTransformer.
    engine::TemplateRef bulletPrefab;
    // Where the bullet is created.
    engine::Ref<engine::Transform> firePoint;
    // Range of the pause between shots, seconds.
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    // The final explosion.
    engine::TemplateRef selfDestructionExplosion;
    // The burnt-out body a shot-down aircraft (not a drone) leaves: it takes the aircraft's
    // "Model" and flames as it burns and falls, tumbling, into the sea. Empty: no wreck.
    engine::TemplateRef wreckPrefab{"AircraftWreck"};
    // World units per second the wreck glides on along the aircraft's nose.
    float wreckGlideSpeed = 22.0f;
    // The local pose and scale taken at the first frame, restored by MoveFromStart.
    glm::vec3 startPos{0.0f};
    glm::vec3 startRot{0.0f};
    glm::vec3 localScale{1.0f};
    // Where the base aimed at by the latest shot stands.
    glm::vec3 targetPosition{0.0f};

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<ShootingFromAeroplane> m);
    // Takes the start pose.
    void onStart() override;
    // The key L fires an extra shot chain (a testing aid).
    void onUpdate() override;

    // Fires one shot at a random base (at the gun once no base is left) and schedules the next;
    // nothing when there is neither.
    void Shoot();
    // Starts the destroy sequence, switching the aircraft on first if it was off. A second
    // call while it burns changes nothing.
    void DestoyThePlane();
    // Back to the start pose, growing from nothing to full size over 2 s.
    void MoveFromStart();
    // Waits a random pause in [minDelay, maxDelay], then shoots again.
    engine::Sequence CallShootFunction();
    // The destroy sequence: 0.3 s for a drone, 1.5 s for any other aircraft.
    engine::Sequence PerformDestroyEffect();

    // True from the start of the destroy sequence.
    bool isBeingDestroyed() const { return destroying_; }

private:
    engine::Sequence destroyDrone();
    engine::Sequence destroyAircraft();
    void setBurning();
    void leaveWreck();
    void spin();
    void finish(float explosionScale, LevelInfo* level);

    bool destroying_ = false;
    // The wreck left by this aircraft, while it falls.
    engine::Ref<engine::SceneObject> wreck_;
};
