#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

// A bomb that falls straight down. On the ground (tagged "ground") it blows up at once and
// hurts nobody; in the water (an object named "Water") it blows up 0.5 s later and, when its
// dropper could give damage, hurts the player 1.5 s after that. The bomb's first child is its
// visible body.
class HighAltitudeBombs : public engine::Component {
public:
    // The blast, a child of the bomb.
    engine::Ref<engine::ParticleSystem> explosion;
    // Downward speed given at the first frame, units per second.
    float fallSpeed = 5.0f;
    // The bomb's own body, taken at the first frame.
    engine::Ref<engine::Rigidbody> rb;
    // A water blast hurts the player.
    bool willGiveDamage = false;

    void reflect(engine::Reflector& r) override;
    // Sets the bomb falling.
    void onStart() override;
    // Water or ground below: the blast.
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence waterBlast();
    void setOff();
};
