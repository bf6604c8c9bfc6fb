#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// The player's homing rocket. The launch sets HitTarget and then switches this component on;
// from the muzzle it flies to the target (optionally swinging in on a curve from a point beside
// it) and destroys it outright on arrival. Without a target (none given, or it died on the way)
// it flies on along a wobbling path and blows up harmlessly after targetlessLifetime seconds or
// on leaving the play area. Touching an object tagged "Opponent" blows it up harmlessly.
class MovementController : public engine::Component {
public:
    // Forward speed, units per second.
    float movementSpeed = 0.0f;
    // Seconds after the start before the smoke trail shows.
    float SmokeTrailDelayFactor = 0.0f;
    // The explosion at the end of the flight.
    engine::TemplateRef exPlosion;
    engine::Ref<engine::SceneObject> smokeTrails;
    // The target, set by the launcher before the rocket starts.
    engine::Ref<engine::Transform> HitTarget;
    // The arrival has been handled.
    bool isBlasted = false;
    // Seconds of flight without a target.
    float timeElapsed = 0.0f;
    // Wobble of the flight without a target: frequencies in radians per second.
    float lateralFrequency = 1.0f;
    float verticalFrequency = 1.0f;
    float lateralAmplitude = 1.0f;
    float verticalAmplitude = 1.0f;
    // Approach on a curve instead of straight.
    bool PlayCurveEffect = false;
    // The curve's first aim point, and the game clock when the curve started.
    glm::vec3 randomPosition{0.0f};
    float lerpStartTime = 0.0f;
    // Seconds over which the aim point slides from randomPosition onto the target.
    float lerpDuration = 5.0f;
    // Seconds a rocket flies on without a target before it blows up.
    float targetlessLifetime = 3.0f;
    // The play area round the world's origin: half its width and its ceiling, in units.
    float playAreaHalfWidth = 700.0f;
    float playAreaCeiling = 310.0f;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<MovementController> m);

    // Leaves the launcher from the muzzle of the gun in play and picks the curve's start.
    void onStart() override;
    // Flies one frame.
    void onUpdate() override;
    // An "Opponent" touched: the rocket blows up.
    void onContact(const engine::Contact& contact) override;
    void onTriggerEnter(engine::Collider& other) override;

    // Shows the smoke trail.
    void EnableSmokeTrail();

    // Targets farther than this many units get the curved approach.
    static constexpr float kCurveFromDistance = 550.0f;
    // The rocket arrives within this many units of its target.
    static constexpr float kArrivalDistance = 5.0f;

private:
    void flyAtTarget(float dt);
    void wobble(float dt);
    bool hasLeftThePlayArea() const;
    // Leaves the explosion (a third of its size on arrival) and removes the rocket.
    void explode(bool thirdSize);
    void touched(engine::SceneObject& other);
};
