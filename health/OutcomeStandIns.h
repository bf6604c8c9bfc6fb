#pragma once

namespace engine {
class SceneObject;
}

// FIXME: stand-in for the machine gun's own stop, until the weapons' `WeaponBase` exists:
// replace with `weaponBase->gunAnimator->setBool("Fire", false)` on the operator's WeaponBase.
// When the gun operator carries a component registered as "WeaponBase", the first animator
// under the operator gets its "Fire" parameter set to false, so a firing machine gun stops.
void StopMachineGunFire(engine::SceneObject& soldier);
