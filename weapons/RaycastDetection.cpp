#include "weapons/RaycastDetection.h"

#include "enemies/TorpedoRocket.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "health/EnemyHealth.h"
#include "weapons/GunInPlay.h"
#include "weapons/ReloadGun.h"
#include "weapons/WeaponBase.h"
#include "weapons/ZoomSystem.h"

namespace {

// Seconds after a crosshair-fire trigger until its find is consumed.
constexpr float kFindConsumedAfter = 0.3f;

bool isEnemyUnderCrosshair(const engine::SceneObject& object) {
    return object.compareTag("helicopter") || object.get<TorpedoRocket>() != nullptr;
}

void setFire(bool on) {
    WeaponBase* weapon = gun_in_play::weapon();
    if (weapon != nullptr) gun_in_play::setBool(weapon->gunAnimator.get(), "Fire", on);
}

}  // namespace

void RaycastDetection::reflect(engine::Reflector& r) {
    r.field("CanDetect", CanDetect);
    r.field("raycastDistance", raycastDistance);
}

void RaycastDetection::methods(engine::Methods<RaycastDetection> m) {
    m.add("CallFunctionWithDelay", &RaycastDetection::CallFunctionWithDelay);
}

void RaycastDetection::onCreate() {
    if (instance != nullptr && instance != this) {
        engine::log::warning("WARNING: a second RaycastDetection on " + object().path() +
                             " replaces the one on " + instance->object().path() + "; keep one per scene");
    }
    instance = this;
}

void RaycastDetection::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RaycastDetection::onUpdate() {
    if (ReloadGun* reload = gun_in_play::magazine(); reload != nullptr && reload->isLoadingBullets) return;
    if (CanDetect && castCanChangeAnything()) lookUnderCrosshair();

    WeaponBase* weapon = gun_in_play::weapon();
    if (!ObjectFound || weapon == nullptr || weapon->AutoShootMachineGun || !lastObject) return;
    startSequence(CallFunctionWithDelay());
}

bool RaycastDetection::castCanChangeAnything() {
    // With nothing found, a ray that meets no enemy hits scenery (which keeps the state) or
    // nothing (which clears what is already clear): the ray is only worth casting while there
    // is an enemy it could meet. On the home screen and the level-end panels there is none.
    if (ObjectFound || lastObject) return true;
    // The enemy that answered last time usually still does, without a look at every collider.
    if (const engine::Collider* known = enemyCollider_.get(); known != nullptr && !known->isDestroyed() &&
                                                              known->object().activeInHierarchy() &&
                                                              isEnemyUnderCrosshair(known->object()))
        return true;
    enemyCollider_ = nullptr;
    world().findAll(collidersSeen_);
    for (engine::Collider* collider : collidersSeen_) {
        if (!isEnemyUnderCrosshair(collider->object())) continue;
        enemyCollider_ = collider;
        return true;
    }
    return false;
}

void RaycastDetection::lookUnderCrosshair() {
    engine::Camera* camera = gun_in_play::mainCamera();
    if (camera == nullptr) return;
    auto hit = engine::physics::raycast(camera->viewportPointToRay(glm::vec2(0.5f, 0.5f)), raycastDistance);
    if (!hit) {
        lastObject = nullptr;
        ObjectFound = false;
        return;
    }
    // Water, bases and other scenery leave the last find as it was.
    if (!hit->object || !isEnemyUnderCrosshair(*hit->object)) return;
    ObjectFound = true;
    lastObject = hit->object;
}

engine::Sequence RaycastDetection::CallFunctionWithDelay() {
    engine::SceneObject* target = lastObject.get();
    EnemyHealth* health = target != nullptr ? target->get<EnemyHealth>() : nullptr;
    if (health == nullptr || health->IsDestroyed) co_return;
    if (gun_in_play::levelHasEnded()) {
        setFire(false);
        co_return;
    }
    if (auto* zoom = engine::findFirst<ZoomSystem>()) zoom->ThrowBrust();
    setFire(true);
    co_await engine::wait(kFindConsumedAfter);
    ObjectFound = false;
}
