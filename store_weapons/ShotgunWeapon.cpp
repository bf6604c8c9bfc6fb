/*
 * Casts one ray per pellet and gathers the hits by target before dealing damage. If 10 pellets put
 * 7 into one target and 2 into another, takeDamage runs twice, with 7 and 2 records, and the stray
 * pellet counts for nothing.
 */
#include "store_weapons/ShotgunWeapon.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/effects/Damageable.h"

void ShotgunWeapon::reflect(engine::Reflector& r) {
    Weapon::reflect(r);
    r.field("Bullets", Bullets);
    r.field("RandomAngle", RandomAngle);
}

void ShotgunWeapon::Shot() {
    PlayFX();
    playSFX();
    setGunLight(true);
    reportShot();
    playShotAnimation();

    // The effects above come first, so a shot without a camera is still seen and heard.
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    const engine::Transform& aim = camera->transform();
    hits_.clear();
    for (int32_t pellet = 0; pellet < Bullets; ++pellet) {
        const auto strike = castShot(scatter(aim, RandomAngle));
        if (!strike) continue;
        auto entry = std::find_if(hits_.begin(), hits_.end(),
                                  [&](const auto& hit) { return hit.first.get() == strike->target; });
        // insert may move the list's storage, so entry takes the iterator it returns.
        if (entry == hits_.end()) entry = hits_.insert(hits_.end(), {engine::Ref(*strike->target), {}});
        entry->second.push_back(strike->record);
    }
    // Each target is tested again, in case damage to an earlier one has removed it.
    for (auto& [target, records] : hits_)
        if (target) target->takeDamage(records);
    hits_.clear();
}
