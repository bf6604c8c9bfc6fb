/*
 * Exposes the gun's id and unlocked flag to scene data.
 */
#include "flow/GunID.h"

#include "engine/core/Reflect.h"

void GunID::reflect(engine::Reflector& r) {
    r.field("gunId", gunId);
    r.field("isGunUnlocked", isGunUnlocked);
}
