/*
 * Splits a throw into two steps that are joined by the hands' animation. Shot and EndFire only
 * switch the animator's "Hold" flag, and the grenade itself appears when SpawnGrenade is called by
 * its registered name. SpawnGrenade also hides the hand prop and starts a timer, which OnUpdate
 * runs down before showing the prop again.
 */
#include "store_weapons/GrenadeWeapon.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"

void GrenadeWeapon::reflect(engine::Reflector& r) {
    Weapon::reflect(r);
    r.field("grenadePrefab", grenadePrefab);
    r.field("grenadeSpawnPoint", grenadeSpawnPoint);
    r.field("playerRoot", playerRoot);
    r.field("handProp", handProp);
    r.field("enableHandPropDelay", enableHandPropDelay);
}

void GrenadeWeapon::methods(engine::Methods<GrenadeWeapon> m) {
    m.add("SpawnGrenade", &GrenadeWeapon::SpawnGrenade);
}

// Collects the player's colliders on every enable, so that SpawnGrenade has them ready for launch.
void GrenadeWeapon::OnEnableHook() {
    playerColliders = collidersOf(playerRoot);
    if (handProp) handProp->setActive(true);
}

// Runs only while the weapon is not frozen, so a freeze also halts the wait for the prop. With a
// delay of 1 second and frames of 0.3 seconds, the prop returns on the fourth frame, at 1.2.
void GrenadeWeapon::OnUpdate() {
    if (!isHandPropDisabled) return;
    elapsedTime += engine::time::deltaTime();
    if (elapsedTime < enableHandPropDelay) return;
    isHandPropDisabled = false;
    if (handProp) handProp->setActive(true);
}

void GrenadeWeapon::Shot() {
    if (handsAnimator) handsAnimator->setBool("Hold", true);
}

// Replaces the base version without calling it, so letting go plays no smoke.
void GrenadeWeapon::EndFire() {
    if (handsAnimator) handsAnimator->setBool("Hold", false);
}

void GrenadeWeapon::SpawnGrenade() {
    engine::Camera* camera = shotCamera();
    const engine::Transform& from = grenadeSpawnPoint ? *grenadeSpawnPoint : transform();
    if (!grenadeSpawnPoint)
        engine::log::warning("GrenadeWeapon on " + object().name() +
                             " has no grenadeSpawnPoint; throwing from the hand itself.");
    // The grenade starts at the spawn point but faces where the camera looks. Without a camera it
    // takes the starting transform's own forward.
    const glm::vec3 aim = camera != nullptr ? camera->transform().forward() : from.forward();
    launch(grenadePrefab, from.position(), engine::lookRotation(aim), playerColliders);
    if (handProp) handProp->setActive(false);
    isHandPropDisabled = true;
    elapsedTime = 0.0f;
}
