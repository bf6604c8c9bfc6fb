#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Holds a reference to a rocket weapon; it has no behaviour of its own.
// FIXME: `weapon` becomes `engine::Ref<WeaponBase>` once the weapons' WeaponBase exists.
class RVRPG : public engine::Component {
public:
    // The object that carries the weapon.
    engine::Ref<engine::SceneObject> weapon;

    void reflect(engine::Reflector& r) override;
};
