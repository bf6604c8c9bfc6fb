#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

// The forward mover of aircraft and of every straight-flying bullet: straight ahead along the
// object's own forward axis at a set speed while canTransform is set. A helicopter's slow
// turn phase (StartRotation) runs at 25 units per second for rotationDuration seconds and at
// 45 from then on.
class PlaneTransformer : public engine::Component {
public:
    // Forward speed, units per second.
    float planeMoverSpeed = 0.0f;
    // The mover is running; spawners set it.
    bool canTransform = false;
    // A player's bullet: removed 3 s after its first frame and pulled toward its parent's origin.
    bool isPlayerBullet = false;
    // Removed 1.2 s after its first frame.
    bool isDestroyable = false;
    // Seconds of the slow phase after StartRotation.
    float rotationDuration = 2.0f;
    // The slow phase is running.
    bool shouldRotate = false;
    // Game clock reading at StartRotation, seconds.
    float rotateStartTime = 0.0f;
    // The burning effect, switched on by the destroy sequence.
    engine::Ref<engine::SceneObject> fireEffect;

    // Speeds of the slow phase and after it, units per second.
    static constexpr float kSlowPhaseSpeed = 25.0f;
    static constexpr float kAfterSlowPhaseSpeed = 45.0f;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<PlaneTransformer> m);
    // Schedules the removal of short-lived bullets.
    void onStart() override;
    // Moves forward, runs the slow phase and pulls a player's bullet home.
    void onUpdate() override;

    // Starts the slow phase now (an event set in the scene).
    void StartRotation();
    // Applies the slow-phase speed rule once (an event set in the scene).
    void RotateHelicopter();
    // Tweens the local position to the parent's origin over 5 s.
    void MoveToZeroPosition();

private:
    engine::tween::Tween pullHome_;
};
