#include "weapons/GunInPlay.h"

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "weapons/ReloadGun.h"
#include "weapons/WeaponBase.h"

namespace gun_in_play {

engine::SceneObject* soldier() {
    if (LevelManager::Instance == nullptr) return nullptr;
    return LevelManager::Instance->soldier.get();
}

WeaponBase* weapon() {
    engine::SceneObject* operatorObject = soldier();
    return operatorObject != nullptr ? operatorObject->get<WeaponBase>() : nullptr;
}

ReloadGun* magazine() {
    engine::SceneObject* operatorObject = soldier();
    return operatorObject != nullptr ? operatorObject->get<ReloadGun>() : nullptr;
}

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
