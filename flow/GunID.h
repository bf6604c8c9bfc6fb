#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Names a gun: on every gun shown in the store and on each level's store gun.
class GunID : public engine::Component {
public:
    // Index of the gun in the store's records.
    int32_t gunId = 0;
    // Set by the store for owned guns.
    bool isGunUnlocked = false;

    void reflect(engine::Reflector& r) override;
};
