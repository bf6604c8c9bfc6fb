#pragma once

namespace engine {
class SceneObject;
}

// Where enemy hits and kills are scored: the scene's health manager and the bases' own bars.
// Once the level's outcome is decided (won or lost) enemies deal no more damage.

// The level has been won or lost.
bool LevelOutcomeDecided();

// One enemy hit on the player's health bar.
void HurtPlayer();

// One hit on a base's own bar: the first BaseHealthManager on the base or above it, if any.
void HurtBase(engine::SceneObject& base);

// One destroyed enemy target off the opponent's bar (this is where victory is decided).
void ReportTargetDestroyed();
