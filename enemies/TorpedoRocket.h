#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// A torpedo: runs straight ahead at 135 units per second. Each time it reaches the player's
// boat (a trigger volume named "PlayerBoat") it hurts the player and shakes the gun rig, and
// runs on. It is an enemy target of its own: shot, it burns, blows up, leaves its wake trails
// behind and is counted off the level's targets.
class TorpedoRocket final : public engine::Component {
public:
    // The torpedo runs.
    bool canTransform = false;
    // Burning effect, switched on when it is destroyed.
    engine::Ref<engine::SceneObject> fireEffect;
    // The explosion.
    engine::TemplateRef selfDestructionExplosion;
    // The two wake trails, left behind and then removed when it is destroyed.
    engine::Ref<engine::SceneObject> trail1;
    engine::Ref<engine::SceneObject> trail2;

    // Running speed, units per second.
    static constexpr float kSpeed = 135.0f;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<TorpedoRocket> m);
    // Runs forward.
    void onUpdate() override;
    // Reaching the player's boat hurts the player.
    void onTriggerEnter(engine::Collider& other) override;

    // Starts the destroy sequence.
    void DestryTheRocket();
    // Hurts the player and shows the hit on the water.
    void DamageThePlayer();
    // The destroy sequence; a second one while the first runs changes nothing.
    engine::Sequence PerformDestroyEffect();

    // True from the start of the destroy sequence.
    bool isBeingDestroyed() const { return destroying_; }

private:
    bool destroying_ = false;
};
