#include "weapons/GunInPlay.h"

#include "engine/core/StaticReset.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "weapons/ReloadGun.h"
#include "weapons/WeaponBase.h"

namespace gun_in_play {

namespace {

// The operator's weapon and magazine as last found, asked for several times a frame. Made once
// and never freed, so no Ref outlives the pools at the program's end.
struct Found {
    engine::Ref<WeaponBase> weapon;
    engine::Ref<ReloadGun> magazine;
};
Found& found() {
    static auto* last = new Found;
    return *last;
}
const engine::StaticReset forgetFound([] { found() = {}; });

// The operator's T, as get<T> finds it. Components are only ever added after the ones an object
// has, so the one found stays the first of its kind while it is there.
template <class T>
T* onOperator(engine::Ref<T>& last) {
    engine::SceneObject* operatorObject = soldier();
    if (operatorObject == nullptr) return nullptr;
    if (T* known = last.get();
        known != nullptr && !known->isDestroyed() && &known->object() == operatorObject)
        return known;
    T* component = operatorObject->get<T>();
    last = component;
    return component;
}

}  // namespace

engine::SceneObject* soldier() {
    if (LevelManager::Instance == nullptr) return nullptr;
    return LevelManager::Instance->soldier.get();
}

WeaponBase* weapon() { return onOperator(found().weapon); }

ReloadGun* magazine() { return onOperator(found().magazine); }

engine::Camera* mainCamera() {
    if (LevelManager::Instance != nullptr && LevelManager::Instance->mainCamera) {
        return LevelManager::Instance->mainCamera.get();
    }
    return engine::Camera::main();
}

engine::SceneObject* fireButton() {
    if (GameManager::instance == nullptr) return nullptr;
    return GameManager::instance->zoomSystem.get();
}

bool levelHasEnded() {
    if (GameManager::instance == nullptr) return false;
    return GameManager::instance->isLevelCompleted || GameManager::instance->isLevelFailed;
}

GunKind kindOf(const engine::SceneObject& soldier) {
    const WeaponBase* weaponBase = soldier.get<WeaponBase>();
    if (weaponBase == nullptr) return GunKind::SniperRifle;
    const ReloadGun* reload = soldier.get<ReloadGun>();
    if (reload != nullptr && reload->isShoulderRocket) return GunKind::ShoulderRocket;
    if (weaponBase->AutoShootMachineGun && reload != nullptr && reload->isMachineGun) {
        return GunKind::ReleaseBurstMachineGun;
    }
    return GunKind::OtherWeapon;
}

engine::Animator* animatorOn(engine::SceneObject* object) {
    return object != nullptr ? object->get<engine::Animator>() : nullptr;
}

void setBool(engine::SceneObject* object, std::string_view parameter, bool value) {
    if (engine::Animator* animator = animatorOn(object)) animator->setBool(parameter, value);
}

void setTrigger(engine::SceneObject* object, std::string_view parameter) {
    if (engine::Animator* animator = animatorOn(object)) animator->setTrigger(parameter);
}

}  // namespace gun_in_play
