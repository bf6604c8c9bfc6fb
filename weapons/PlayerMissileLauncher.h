#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// A missile launcher on the player's side. 0.2 s after its first frame it starts a chain of
// launch cycles: launch a "Missile1" at a random enemy farther than `num` (turning to face it
// over 1.5 s first), pause, and go again while enemies remain. When the level is won it fires a
// final volley of four launches, each starting one more chain.
class PlayerMissileLauncher : public engine::Component {
public:
    // Range of the pause between launches, seconds.
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    // Each missile's speed.
    float bulletSpeed = 5.0f;
    // Only enemies farther than this are engaged.
    float num = 0.0f;
    // The latest enemy picked by a cycle, its index in the enemy list and its position then.
    engine::Ref<engine::SceneObject> targetObjects;
    int32_t randomEnemy = 0;
    glm::vec3 RandomTargetPosition{0.0f};
    // The final volley has been fired.
    bool isCalled = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<PlayerMissileLauncher> m);

    // Starts the first chain 0.2 s later.
    void onStart() override;
    // Fires the final volley the first time the level is found won.
    void onUpdate() override;

    // Starts a launch chain.
    void StartGameplay();
    // The final volley: four launches, each with a chain of its own.
    void BunchOfRockets();
    // One launch at a random enemy farther than num.
    void InstantiateBullet();

    // One launch cycle: launch, pause, then hand over to the next cycle while enemies remain.
    engine::Sequence LaunchCycle();

    // Launches in the final volley.
    static constexpr int kVolley = 4;
    // Seconds the launcher takes to face its enemy.
    static constexpr float kTurnSeconds = 1.5f;

private:
    engine::Sequence startAfterDelay();
    bool pickNext();
};
