/*
 * Enters the weapon component types into the registry the caller passes in, pairing each C++ type
 * with a text name and keeping no state of its own.
 */
#include "weapons/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "weapons/BulletLerpToTarget.h"
#include "weapons/BulletMovement.h"
#include "weapons/FireAnimationEvent.h"
#include "weapons/FireControlKeys.h"
#include "weapons/GunHints.h"
#include "weapons/LevelHorizon.h"
#include "weapons/MachineGunController.h"
#include "weapons/MovementController.h"
#include "weapons/MuzzleFlash.h"
#include "weapons/PlayerMissileLauncher.h"
#include "weapons/RaycastDetection.h"
#include "weapons/ReloadGun.h"
#include "weapons/RocketLerpToTarget.h"
#include "weapons/RocketMovement.h"
#include "weapons/ScopeView.h"
#include "weapons/ShootingEffect.h"
#include "weapons/WeaponBase.h"
#include "weapons/ZoomSwipe.h"
#include "weapons/ZoomSystem.h"

// The names are literals, separate from the C++ types: renaming a class leaves its registered name
// unchanged until the string is edited too.
void registerWeaponsComponents(engine::ComponentRegistry& registry) {
    registry.add<ZoomSystem>("ZoomSystem");
    registry.add<MuzzleFlash>("MuzzleFlash");
    registry.add<ZoomSwipe>("ZoomSwipe");
    // One header declares three components, and each needs its own entry; both labels read the
    // GunHints on the loaded gun.
    registry.add<GunHints>("GunHints");
    registry.add<GunHintText>("GunHintText");
    registry.add<GunIntroHint>("GunIntroHint");
    registry.add<LevelHorizon>("LevelHorizon");
    registry.add<RaycastDetection>("RaycastDetection");
    // gun_in_play::kindOf checks for this type first: an operator without it counts as a sniper
    // rifle, even when it carries a ReloadGun.
    registry.add<WeaponBase>("WeaponBase");
    registry.add<ReloadGun>("ReloadGun");
    registry.add<FireAnimationEvent>("FireAnimationEvent");
    registry.add<MachineGunController>("MachineGunController");
    registry.add<ShootingEffect>("ShootingEffect");
    registry.add<MovementController>("MovementController");
    registry.add<BulletLerpToTarget>("BulletLerpToTarget");
    registry.add<BulletMovement>("BulletMovement");
    registry.add<PlayerMissileLauncher>("PlayerMissileLauncher");
    registry.add<RocketLerpToTarget>("RocketLerpToTarget");
    registry.add<RocketMovement>("RocketMovement");
    registry.add<ScopeView>("ScopeView");
    // Like LevelHorizon, it overrides no reflect; its pull and release thresholds are compile-time
    // constants.
    registry.add<FireControlKeys>("FireControlKeys");
}
