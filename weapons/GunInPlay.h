#pragma once

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"

class ReloadGun;
class WeaponBase;

// The kinds of gun the fire control knows, told apart by the components on the gun's operator.
enum class GunKind {
    // No WeaponBase: hold to zoom through the scope, release to fire.
    SniperRifle,
    // WeaponBase and ReloadGun.isShoulderRocket: release to launch a homing rocket.
    ShoulderRocket,
    // WeaponBase.AutoShootMachineGun and ReloadGun.isMachineGun: release to fire a burst.
    ReleaseBurstMachineGun,
    // Any other WeaponBase gun: fires by itself while an enemy is under the crosshair.
    OtherWeapon,
};

namespace gun_in_play {

// The loaded gun's operator (the level's soldier), or nullptr before a gun is loaded.
engine::SceneObject* soldier();
// The operator's weapon and magazine, when it carries them.
WeaponBase* weapon();
ReloadGun* magazine();
// The level's camera of the loaded gun, or the engine's main camera when no gun has published one.
engine::Camera* mainCamera();
// The fire button (the game manager's zoomSystem object), or nullptr.
engine::SceneObject* fireButton();
// The level has been won or lost.
bool levelHasEnded();

// What kind of gun an operator is.
GunKind kindOf(const engine::SceneObject& soldier);

// The animator on an object (not below it), or nullptr when there is no object or no animator.
engine::Animator* animatorOn(engine::SceneObject* object);
// Sets a bool or a trigger on the animator of an object; objects without one are skipped.
void setBool(engine::SceneObject* object, std::string_view parameter, bool value);
void setTrigger(engine::SceneObject* object, std::string_view parameter);

}  // namespace gun_in_play
