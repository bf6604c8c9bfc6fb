/*
 * Exposes the weapon reference to reflection and does nothing else.
 */
#include "enemies/RVRPG.h"

#include "engine/core/Reflect.h"
#include "weapons/WeaponBase.h"

void RVRPG::reflect(engine::Reflector& r) { r.field("weapon", weapon); }
