#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class WeaponBase;

// Holds a reference to a rocket weapon; it has no behaviour of its own.
class RVRPG : public engine::Component {
public:
    // The rocket weapon.
    engine::Ref<WeaponBase> weapon;

    void reflect(engine::Reflector& r) override;
};
