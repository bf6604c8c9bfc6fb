#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "store_weapons/Weapon.h"

// A shotgun: each shot scatters Bullets pellets up to RandomAngle degrees each way around the
// camera's aim; every target hit receives the records of all its pellets together.
class ShotgunWeapon : public Weapon {
public:
    int32_t Bullets = 10;
    float RandomAngle = 5.0f;  // degrees

    void reflect(engine::Reflector& r) override;

    void Shot() override;

private:
    // The damage records of one shot, per target, in the order the targets were first hit.
    std::vector<std::pair<engine::Ref<engine::effects::Damageable>, std::vector<engine::effects::DamageInfo>>>
        hits_;
};
