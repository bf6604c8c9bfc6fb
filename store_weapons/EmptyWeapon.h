#pragma once

#include "store_weapons/Weapon.h"

// Empty hands: presses are read as for any weapon, but nothing fires.
class EmptyWeapon : public Weapon {
public:
    void Shot() override {}
    void EndFire() override {}
};
