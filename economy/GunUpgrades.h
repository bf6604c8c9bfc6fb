#pragma once

#include <array>
#include <optional>
#include <string>

namespace engine {
class Preferences;
class SceneObject;
}  // namespace engine
struct LevelInfo;

// Upgrades the player buys for an owned gun in the store, level by level, each level dearer
// than the one before. They are saved beside the store's own keys, under "upgrade." + the
// quality's key + "." + the gun id, and felt in play from the next gun that is loaded:
// - POWER: the machine guns' hits count for more (enemies need fewer of them);
// - MAGAZINE: more shots between two reloads (every gun);
// - SCOPE: the sniper rifle's scope is ready sooner after the fire control is pressed.
enum class UpgradeQuality { Power = 0, Magazine = 1, Scope = 2 };

inline constexpr int kUpgradeQualities = 3;
inline constexpr int kMaxUpgradeLevel = 4;

// The quality's word on the store's labels ("POWER", "MAGAZINE", "SCOPE").
const char* UpgradeName(UpgradeQuality quality);
// Whether the gun has the quality at all (the rifle and the launcher kill with one hit, so
// only the machine guns take POWER; only the rifle has a scope).
bool UpgradeFits(int gunId, UpgradeQuality quality);
// The preference key of a gun's level of a quality.
std::string UpgradeKey(int gunId, UpgradeQuality quality);
// The saved level, 0 .. kMaxUpgradeLevel (out-of-range saves are clamped).
int UpgradeLevel(const engine::Preferences& prefs, int gunId, UpgradeQuality quality);
// Coins for the step from level to level + 1.
int UpgradePrice(int level);

// What the gun's upgrades do in play.
struct UpgradeEffects {
    // Hits an enemy needs are divided by this (POWER).
    float damage = 1.0f;
    // Magazine size is multiplied by this, and grows by at least one shot a level (MAGAZINE).
    int extraShots = 0;
    // The scope's wait before it is ready is divided by this (SCOPE).
    float scopeSpeed = 1.0f;
};
UpgradeEffects EffectsOf(const engine::Preferences& prefs, int gunId, int magazineSize);

// The cheapest next level the wallet can pay for among the gun's qualities, if any.
std::optional<UpgradeQuality> CheapestAffordable(const engine::Preferences& prefs, int gunId, int coins);

// The loaded gun takes its upgrades: its magazine grows now, and the level in play keeps the
// damage and scope factors for the enemies and the scope.
void ApplyGunUpgrades(engine::SceneObject& gun, int gunId, LevelInfo& level);
