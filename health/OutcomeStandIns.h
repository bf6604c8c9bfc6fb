#pragma once

namespace engine {
class SceneObject;
}

// Stops a firing machine gun: the "Fire" bool of the animator on the operator's
// WeaponBase.gunAnimator goes false. Operators without a WeaponBase (the sniper rifle) or
// without a gun animator are left alone.
void StopMachineGunFire(engine::SceneObject& soldier);
