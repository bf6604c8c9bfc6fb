#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/effects/DamageInfo.h"
#include "engine/effects/Decal.h"

namespace engine {
class Transform;
}

namespace engine::effects {

// A surface that weapons can hurt: a target board, a buoy, a crate. It keeps the damage records
// it was given, loses health by their amounts (never below zero), shows what is left on an
// optional bar (its local x scale runs from 1 at full health to 0) and marks every bullet hit
// with a hole and a puff of its hit effect (sparks, splinters). The oldest holes go once there
// are more than maxDecals. With refillSeconds above 0 an emptied surface (a practice board) comes
// back to full health that many seconds of game time after it ran empty, and whenever it is
// switched on again empty, so its bar always has something left to show.
class Damageable : public Component {
public:
    float maxHealth = 100.0f;
    Ref<Transform> healthBar;
    float holeSize = 0.15f;  // metres across for a bullet of size 1
    Color holeColor{0.05f, 0.05f, 0.05f, 1.0f};
    int32_t maxDecals = 32;
    // Made at every bullet hit, its +Z out of the surface; the particle-group emitters in it
    // burst once, and it goes after hitEffectSeconds. The surface decides how a hit on it looks.
    TemplateRef hitEffect;
    float hitEffectSeconds = 1.0f;
    // Seconds of game time an emptied surface waits before it is whole again; 0 never.
    float refillSeconds = 0.0f;

    void reflect(Reflector& r) override;
    void onCreate() override;
    // An emptied refilling surface is whole again when it comes back.
    void onEnable() override;

    // One hit.
    void takeDamage(const DamageInfo& record);
    // Several hits that arrived together (a shotgun's pellets), taken as one delivery.
    void takeDamage(std::span<const DamageInfo> records);

    float getHealth() const { return health_; }
    // Every record taken so far, oldest first.
    const std::vector<DamageInfo>& getRecords() const { return records_; }
    // How many deliveries arrived (a shotgun's volley counts once).
    int32_t getDeliveryCount() const { return deliveries_; }
    size_t getDecalCount() const { return decals_.size(); }
    // How many hit effects have been made.
    int32_t getHitEffectCount() const { return hitEffects_; }

private:
    void apply(const DamageInfo& record);
    void playHitEffect(const DamageInfo& record);
    void showHealth();
    // Full health again, after refillSeconds.
    Sequence refillWhenEmptied();
    void refill();

    float health_ = 100.0f;
    std::vector<DamageInfo> records_;
    int32_t deliveries_ = 0;
    int32_t hitEffects_ = 0;
    bool reportedMissingHitEffect_ = false;
    SequenceHandle refilling_;
    std::vector<Ref<SceneObject>> decals_;
};

}  // namespace engine::effects
