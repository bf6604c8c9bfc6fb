#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"

// The small health bar of a destructible object (a player's base or boat, an enemy hit by
// homing rockets): each hit removes one step 0.5 s of game time later, and at zero the object
// blows up.
class BaseHealthManager : public engine::Component {
public:
    // The object's own bar; its fill shows currentHealthValue.
    engine::Ref<engine::Image> healthImage;
    // 1 is a full bar.
    float currentHealthValue = 1.0f;
    // What one hit removes.
    float damageDeductionValue = 0.0f;
    // A child effect, detached and played when the object blows up.
    engine::Ref<engine::ParticleSystem> explosionParticle;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<BaseHealthManager> m);

    // Takes one hit: the bar drops 0.5 s of game time later.
    void UpdateTheHealth();
    // The delayed damage step of one hit.
    engine::Sequence UpdateDamage();

private:
    // Whether this bar belongs to one of the level's player bases (not an enemy's).
    bool isPlayerBase() const;
};

// Blows an object up: detaches its explosion from its parent, plays it where it stands and
// destroys the object at the end of the frame.
void BlowUp(engine::ParticleSystem& explosion, engine::SceneObject& wreck);
