/*
 * Fires a flying rocket in place of the ray that Weapon::Shot casts, so no damage is dealt here.
 * Shot reuses the base class's light, sound, haptics and analytics helpers, then launches the
 * prefab and starts a sequence that brings the launcher's own rocket back. EndFire is inherited
 * and puts the light out.
 */
#include "store_weapons/RPG.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace {
// Seconds a fired rocket may fly before it is removed.
constexpr float kProjectileLifetime = 30.0f;
// Seconds until the launcher shows its next rocket.
constexpr float kReloadSeconds = 1.0f;
}  // namespace

void RPG::reflect(engine::Reflector& r) {
    Weapon::reflect(r);
    r.field("projectileSpawnPoint", projectileSpawnPoint);
    r.field("projectilePrefab", projectilePrefab);
    r.field("playerRoot", playerRoot);
    r.field("missile", missile);
    r.field("containsMissile", containsMissile);
}

void RPG::OnEnableHook() { playerColliders = collidersOf(playerRoot); }

void RPG::Shot() {
    // The reload is only for show: containsMissile does not hold back a shot, and the firing rate
    // comes from Weapon alone.
    if (containsMissile && missile) missile->setActive(false);
    setGunLight(true);
    reportShot();
    PlayFX();
    playSFX();
    playShotAnimation();

    // The rocket takes its heading from the spawn point's rotation, not from the camera.
    const engine::Transform& from = projectileSpawnPoint ? *projectileSpawnPoint : transform();
    if (!projectileSpawnPoint)
        engine::log::warning("RPG on " + object().name() +
                             " has no projectileSpawnPoint; firing from the launcher itself.");
    if (engine::SceneObject* rocket =
            launch(projectilePrefab, from.position(), from.rotation(), playerColliders))
        engine::destroy(*rocket, kProjectileLifetime);
    startSequence(showMissileAgain());
}

// Waits without blocking the frame. The reference is tested again after the wait, as the rocket
// model may be gone by then.
engine::Sequence RPG::showMissileAgain() {
    co_await engine::wait(kReloadSeconds);
    if (containsMissile && missile) missile->setActive(true);
}
