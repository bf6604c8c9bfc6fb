#pragma once

#include <vector>

#include "engine/media/ParticleSystem.h"
#include "store_weapons/Weapon.h"

// A flamethrower: the flames burn from the first shot of a press until the fire ends; it sends
// no analytics and lights no muzzle light.
class FlamethrowerWeapon : public Weapon {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> fire;
    bool isFire = false;

    void reflect(engine::Reflector& r) override;

    void Shot() override;
    void EndFire() override;

private:
    void setFlames(bool on);
};
