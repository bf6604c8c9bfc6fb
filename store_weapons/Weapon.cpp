/*
 * Turns pointer presses into test shots, each a ray from the camera that damages the first thing
 * it strikes if that can take damage. Each frame, unless frozen, the pointer is read and may lead
 * to Shot and EndFire, which derived guns override; the field of view is then eased towards its
 * goal. lastFireTime spaces the shots in both firing modes, while isShooted remembers that
 * automatic fire still owes an EndFire. onStart must run before the first shot, as it makes the
 * fire rate positive for fireInterval to divide by.
 */
#include "store_weapons/Weapon.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "economy/VehicleSelection.h"
#include "engine/core/Clock.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/effects/Damageable.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "feedback/HapticTouch.h"
#include "flow/GunID.h"
#include "services/AnalyticsManager.h"

namespace {
// Metres a shot ray reaches.
constexpr float kShotReach = 1000.0f;
// How fast the field of view closes on its goal: this many times the remaining gap per second.
constexpr float kFovSharpness = 12.0f;
// The tag an object under the pointer must carry for automatic fire.
constexpr const char* kStoreGunTag = "StoreGun";
}  // namespace

void Weapon::reflect(engine::Reflector& r) {
    r.field("shotEmitters", shotEmitters);
    r.field("afterFireSmoke", afterFireSmoke);
    r.field("bulletSize", bulletSize);
    r.field("damageType", damageType);
    r.field("playerCamera", playerCamera);
    r.field("ShotMask", ShotMask);
    r.field("Damage", Damage);
    r.field("DefaultFov", DefaultFov);
    r.field("AimFov", AimFov);
    r.field("AutomaticFire", AutomaticFire);
    r.field("AutomaticFireRate", AutomaticFireRate);
    r.field("SpreadAngle", SpreadAngle);
    r.field("handsAnimator", handsAnimator);
    r.field("shootSound", shootSound);
    r.field("isGun", isGun);
    r.field("isShortGun", isShortGun);
    r.field("isMissile", isMissile);
    r.field("isMachineGun", isMachineGun);
    r.field("gunLight", gunLight);
    r.field("isShooted", isShooted);
    r.field("isFreezed", isFreezed);
    r.field("isAiming", isAiming);
}

void Weapon::onStart() {
    // Written as a negated comparison so that NaN is caught along with zero and negative rates.
    if (!(AutomaticFireRate > 0.0f)) {
        engine::log::warning("Weapon on " + object().name() + " has AutomaticFireRate " +
                             std::to_string(AutomaticFireRate) +
                             "; using 10 shots per second. Give it a positive rate.");
        AutomaticFireRate = 10.0f;
    }
    // So that the first shot is allowed at once.
    lastFireTime = -1.0 / AutomaticFireRate;
}

void Weapon::onEnable() {
    // Easing starts from what the camera shows now, so the view does not jump when the gun comes
    // on.
    if (engine::Camera* camera = shotCamera()) currentFov = camera->fieldOfView;
    OnEnableHook();
}

void Weapon::onDisable() {
    currentFov = DefaultFov;
    OnDisableHook();
}

void Weapon::onUpdate() {
    // While frozen, isAiming keeps its last value and OnUpdate is not called, but the field of
    // view still travels to its goal.
    if (!isFreezed) {
        readPointer();
        isAiming = engine::input::secondaryPointerHeld();
        OnUpdate();
    }
    smoothFov();
}

float Weapon::fireInterval() const { return 1.0f / AutomaticFireRate; }

void Weapon::readPointer() {
    // A press that began on the interface (a store control, an advert card over the stand) is
    // not a test shot, however long it is held.
    if (engine::ui::pressBelongsToInterface()) {
        // Automatic fire that was already going still gets its EndFire once the pointer is up.
        if (isShooted && !engine::input::pointerHeld()) {
            isShooted = false;
            EndFire();
        }
        return;
    }
    const double now = engine::time::now();
    // At 10 shots per second more than 0.1 s must have passed. A frame fires one shot at most, and
    // shots missed in a slow frame are not made up.
    const bool intervalPassed = now - lastFireTime > fireInterval();
    if (AutomaticFire) {
        // A click shorter than a frame (a slow frame, a quick tap) is down and up in one frame:
        // it still fires once.
        const bool pressing = engine::input::pointerHeld() || engine::input::pointerDown();
        // The ray cast for the gun stands last, so it runs only when a shot is due.
        if (pressing && intervalPassed && pointerOnStoreGun()) {
            Shot();
            isShooted = true;
            lastFireTime = now;
        }
        // Follows the firing step, so a tap within one frame gets both Shot and EndFire in that
        // frame. Sliding off the gun stops the shots, but EndFire waits for the pointer to lift.
        if (!engine::input::pointerHeld() && isShooted) {
            isShooted = false;
            EndFire();
        }
        return;
    }
    // The shot is ended at once, so isShooted is not needed here. Unlike automatic fire, this does
    // not ask whether the pointer is on the gun.
    if (engine::input::pointerDown() && intervalPassed) {
        Shot();
        EndFire();
        lastFireTime = now;
    }
}

bool Weapon::pointerOnStoreGun() const {
    // The pointer's ray comes from the main camera, even when playerCamera is set and shots start
    // from there.
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    const auto hit = engine::physics::raycast(camera->screenPointToRay(engine::input::pointerPosition()));
    return hit && hit->object && hit->object->tag() == kStoreGunTag;
}

void Weapon::smoothFov() {
    const float goal = isAiming ? AimFov : DefaultFov;
    // At 60 frames per second the step is 12 / 60 = 0.2 of the gap: aiming from 60 towards 35
    // gives 55, then 51. The clamp makes a frame longer than 1/12 s land on the goal instead of
    // overshooting it.
    currentFov += (goal - currentFov) * std::clamp(engine::time::deltaTime() * kFovSharpness, 0.0f, 1.0f);
}

void Weapon::EndFire() {
    setGunLight(false);
    // PlayFX stops this smoke at every shot, so in automatic fire it rises only after the last
    // one.
    if (afterFireSmoke) afterFireSmoke->play();
}

void Weapon::Shot() {
    setGunLight(true);
    engine::log::debug(object().name() + std::to_string(gunId()) + " iii");
    reportShot();
    PlayFX();
    playSFX();
    playShotAnimation();
    engine::Camera* camera = shotCamera();
    // Light, effects, sound and animation come before this check, so a shot without a camera is
    // still seen and heard; it just hits nothing.
    if (camera == nullptr) return;
    if (const auto strike = castShot(scatter(camera->transform(), SpreadAngle)))
        strike->target->takeDamage(strike->record);
}

void Weapon::PlayFX() {
    if (VehicleSelection* store = VehicleSelection::Instance()) store->SavePlayerHandsStatus();
    if (afterFireSmoke) afterFireSmoke->stop();
    for (const auto& emitter : shotEmitters)
        if (emitter) emitter->emit();
}

void Weapon::playSFX() {
    if (shootSound) shootSound->playOneShot(shootSound->clip);
    if (isMissile) HapticTouch::FailVibration();
    if (isShortGun) HapticTouch::RigidVibration();
    if (isGun) HapticTouch::LightVibration();
    if (isMachineGun) HapticTouch::RigidVibration();
}

void Weapon::reportShot() {
    AnalyticsManager::LockedGunInteractions(object().name() + "_" + std::to_string(gunId()));
}

void Weapon::playShotAnimation() {
    if (handsAnimator) handsAnimator->play("Shot");
}

std::optional<Weapon::Strike> Weapon::castShot(const glm::vec3& direction) const {
    engine::Camera* camera = shotCamera();
    if (camera == nullptr) return std::nullopt;
    // The direction may have any length except zero, which cannot be normalized. The damage record
    // carries the unit vector.
    const engine::physics::Ray ray{camera->transform().position(), glm::normalize(direction)};
    const auto hit = engine::physics::raycast(ray, kShotReach, static_cast<uint32_t>(ShotMask), false);
    if (!hit || !hit->object) return std::nullopt;
    // Searching the parents lets a collider on a part of a target pass the damage to the whole.
    auto* target = hit->object->getInParents<engine::effects::Damageable>();
    if (target == nullptr) return std::nullopt;
    Strike strike;
    strike.target = target;
    strike.record.amount = Damage;
    strike.record.hitPoint = hit->point;
    strike.record.normal = hit->normal;
    strike.record.direction = ray.direction;
    strike.record.bulletSize = bulletSize;
    strike.record.damageType = damageType;
    return strike;
}

glm::vec3 Weapon::scatter(const engine::Transform& aim, float degrees) {
    if (!(degrees > 0.0f)) return aim.forward();
    const glm::quat aroundUp =
        glm::angleAxis(glm::radians(engine::random::range(-degrees, degrees)), aim.up());
    const glm::quat aroundRight =
        glm::angleAxis(glm::radians(engine::random::range(-degrees, degrees)), aim.right());
    // The turn about up is applied first, then the one about right. With 5 degrees, both at their
    // limit leave the shot about 7.1 degrees off the line, so the spread is squarish rather than a
    // round cone.
    return aroundRight * (aroundUp * aim.forward());
}

engine::Camera* Weapon::shotCamera() const {
    if (playerCamera) return playerCamera.get();
    return engine::Camera::main();
}

void Weapon::setGunLight(bool on) {
    if (gunLight) gunLight->setActive(on);
}

std::vector<engine::Ref<engine::Collider>> Weapon::collidersOf(const engine::Ref<engine::SceneObject>& root) {
    std::vector<engine::Ref<engine::Collider>> colliders;
    // No root gives an empty list, with which launch ignores no collisions.
    if (!root) return colliders;
    for (engine::Collider* collider : root->getAllInChildren<engine::Collider>(true))
        colliders.emplace_back(collider);
    return colliders;
}

engine::SceneObject* Weapon::launch(const engine::TemplateRef& prefab, const glm::vec3& position,
                                    const glm::quat& rotation,
                                    const std::vector<engine::Ref<engine::Collider>>& ignored) const {
    const engine::Template* source = prefab.get();
    if (source == nullptr) {
        engine::log::warning(object().name() + " has no template \"" + prefab.name +
                             "\" to fire; name a template of content/templates in its scene data.");
        return nullptr;
    }
    engine::SceneObject* shot = engine::instantiate(*source, position, rotation);
    if (shot == nullptr) return nullptr;
    // Collisions are ignored pair by pair, so every collider of the new shot is matched with every
    // active one in the list: 2 against 3 makes 6 pairs. This is done before the caller gets the
    // shot.
    for (engine::Collider* own : shot->getAllInChildren<engine::Collider>())
        for (const auto& other : ignored)
            if (other && other->isActiveAndEnabled()) engine::physics::ignoreCollision(*own, *other);
    return shot;
}

int32_t Weapon::gunId() const {
    if (const GunID* id = object().getInParents<GunID>()) return id->gunId;
    // A gun without a GunID above it is reported as number 0.
    return 0;
}
