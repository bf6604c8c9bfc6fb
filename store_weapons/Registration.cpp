/*
 * Ties each weapon class to the name it is registered under. Weapon itself is registered beside
 * its derived classes, so a plain gun needs no class of its own.
 */
#include "store_weapons/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "store_weapons/EmptyWeapon.h"
#include "store_weapons/FlamethrowerWeapon.h"
#include "store_weapons/GrenadeWeapon.h"
#include "store_weapons/RPG.h"
#include "store_weapons/ShotgunWeapon.h"
#include "store_weapons/Weapon.h"

void registerStoreWeaponsComponents(engine::ComponentRegistry& registry) {
    registry.add<Weapon>("Weapon");
    registry.add<RPG>("RPG");
    registry.add<ShotgunWeapon>("ShotgunWeapon");
    registry.add<FlamethrowerWeapon>("FlamethrowerWeapon");
    registry.add<GrenadeWeapon>("GrenadeWeapon");
    registry.add<EmptyWeapon>("EmptyWeapon");
}
