#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// A bomb dropper on an aircraft: after a random pause it drops a stick of one to four falling
// bombs 0.6 s apart, then starts over. It can also puff side explosions around itself at
// random intervals.
class TorpedoRocketThrower : public engine::Component {
public:
    // The bomb; it carries HighAltitudeBombs.
    engine::TemplateRef RocketPrefab;
    // Drop bombs.
    bool canThrowHighAltitudeBombs = false;
    // Range of the pause before each stick of bombs, seconds.
    float minDelayToThrowRocket = 4.0f;
    float maxDelayToThrowRocket = 8.0f;
    // Bombs from this dropper hurt the player.
    bool canGiveDamage = false;
    // Puff side explosions.
    bool playSideSmoke = false;
    // Range of the pause between side explosions, seconds.
    float minDelayToBlast = 4.0f;
    float maxDelayToBlast = 8.0f;
    // The side explosion.
    engine::TemplateRef selfDestructionExplosion;

    // Seconds between the bombs of one stick.
    static constexpr float kBombSpacing = 0.6f;

    void reflect(engine::Reflector& r) override;
    // Starts the dropping and side-explosion cycles that are switched on.
    void onStart() override;

private:
    engine::Sequence dropCycle();
    engine::Sequence sideSmokeCycle();
    void dropBomb();
};
