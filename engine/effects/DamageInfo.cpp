/*
 * Lists the DamageType names with their numeric values; a new enumerator needs a row here.
 */
#include "engine/effects/DamageInfo.h"

#include <array>

namespace engine::effects {

namespace {
constexpr std::array<EnumName, 2> kDamageTypeNames{{{"Bullet", 0}, {"Explosion", 1}}};
}

std::span<const EnumName> enumNames(DamageType) { return kDamageTypeNames; }

}  // namespace engine::effects
