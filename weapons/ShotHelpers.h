#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace shots {

// Creates a visual bullet from a template at a spawn point: placed at the point's position and
// rotation, aligned under `alignUnder` (local pose zero) and detached again, with its forward
// mover set going. Nothing when no template is named, and nothing (with an error line) when the
// named template cannot be found.
engine::Ref<engine::SceneObject> spawnBullet(const engine::TemplateRef& bullet, engine::Transform& spawnPoint,
                                             engine::Transform& alignUnder);
// Stops an enemy's authored path: kills the tweens of its transform and removes the path
// component. False when it follows no path.
bool stopPathFollow(engine::SceneObject& enemy);
// Tells the hit feedback and the mission's tally about a shot that damaged the enemy; it is the
// kill when the enemy started going down with it (wasGoingDown: it already had before).
void reportHit(const engine::SceneObject& enemy, bool wasGoingDown);
// Lights the muzzle flash of the loaded gun (the MuzzleFlash under the level's CurrentGun).
void flashMuzzle();
// Plays the shot sound of the loaded gun (the sound player on the level's CurrentGun).
void playGunShotSound();
// Plays one random enemy blast sound on the game manager's BlastSound object.
void playBlastSound();
// Turns the fire button's scale to `scale` (all axes) over seconds of game time; 0 sets it now.
void scaleFireButton(float scale, float seconds);

// The fire button's scale while it is shown.
inline constexpr float kFireButtonShownScale = 0.87625f;

}  // namespace shots
