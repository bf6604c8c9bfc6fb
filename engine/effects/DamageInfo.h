#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

#include "engine/core/Reflect.h"

namespace engine::effects {

// What kind of harm a hit does; a bullet leaves a hole where it struck, an explosion does not.
enum class DamageType : int32_t { Bullet = 0, Explosion = 1 };

std::span<const EnumName> enumNames(DamageType);

// One hit on a damageable surface, as the weapon that dealt it saw it.
struct DamageInfo {
    float amount = 0.0f;
    glm::vec3 hitPoint{0.0f};   // world space
    glm::vec3 normal{0.0f};     // the surface's, world space
    glm::vec3 direction{0.0f};  // the shot's, world space
    float bulletSize = 1.0f;    // scales the hole a bullet leaves
    DamageType damageType = DamageType::Bullet;
};

}  // namespace engine::effects
