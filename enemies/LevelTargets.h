#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct LevelInfo;

// The enemies' view of the level being played: its enemy targets, the player's bases and the
// moments when a target goes down.

// The record of the level being played, or nullptr (with an error naming the caller) when the
// scene has no level keeper.
LevelInfo* CurrentLevelFor(std::string_view caller);

// The listed objects that still exist, in list order.
std::vector<engine::SceneObject*> LiveObjects(const std::vector<engine::Ref<engine::SceneObject>>& list);

// A random base of the level that still exists, or nullptr when none is listed.
engine::SceneObject* RandomPlayerBase(LevelInfo& level);

// What an enemy attacks once the player has no base left: the gun in play (its operator, or
// the gun itself), or nullptr when no gun is loaded.
engine::Transform* PlayerGunTarget();

// Whether the enemy has started going down (its destruction has begun and cannot be undone).
bool IsGoingDown(const engine::SceneObject& enemy);

// How many of the level's enemy targets still exist and have not started going down: what is
// left to shoot the moment a kill lands, before the wreck has fallen.
int TargetsStillFlying(const LevelInfo& level);

// Takes the object out of the level's enemy targets.
void RemoveEnemyTarget(LevelInfo& level, const engine::SceneObject& target);

// With exactly one enemy target left, switches off the turrets of every player base (the
// first AutoMachineGuns on each base or below it).
void StopTurretsWhenOneEnemyLeft(LevelInfo& level);

// The common end of a target's destruction: out of the enemy list, turrets off when one enemy
// is left, one step off the opponent's bar, and the remaining-targets counter refreshed.
void CountTargetDown(LevelInfo& level, const engine::SceneObject& target);

// Asks the game to enter Complete: the level is won. Nothing once the outcome is decided.
void RequestLevelComplete();
