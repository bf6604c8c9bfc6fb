/*
 * Turns the saved upgrade levels of a gun into prices, effects in play and a suggestion of what to
 * buy. The readers here go through UpgradeLevel, so they agree on a level whatever the save holds.
 * Buying is left to the callers: no function here writes a level or takes coins. ApplyGunUpgrades
 * is the one that changes state, in the loaded gun and in the level's factors.
 */
#include "economy/GunUpgrades.h"

#include <algorithm>

#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/LevelInfo.h"
#include "weapons/ReloadGun.h"

namespace {

// Both tables are indexed by the enum's value, so their order has to follow UpgradeQuality.
constexpr std::array<const char*, kUpgradeQualities> kNames{"POWER", "MAGAZINE", "SCOPE"};
// These words are part of the saved keys, as in "upgrade.magazine.2"; changing one makes the
// levels bought under it read as 0.
constexpr std::array<const char*, kUpgradeQualities> kKeys{"power", "magazine", "scope"};
// Gun ids (the store's order).
constexpr int kSniperRifle = 0;
constexpr int kBurstMachineGun = 2;
constexpr int kCrosshairMachineGun = 3;
// Each level's share of the effect.
constexpr float kDamagePerLevel = 0.2f;
constexpr float kMagazinePerLevel = 0.25f;
constexpr float kScopePerLevel = 0.25f;

}  // namespace

const char* UpgradeName(UpgradeQuality quality) { return kNames[static_cast<size_t>(quality)]; }

bool UpgradeFits(int gunId, UpgradeQuality quality) {
    switch (quality) {
        case UpgradeQuality::Power: return gunId == kBurstMachineGun || gunId == kCrosshairMachineGun;
        case UpgradeQuality::Magazine: return gunId >= 0;
        case UpgradeQuality::Scope: return gunId == kSniperRifle;
    }
    return false;
}

std::string UpgradeKey(int gunId, UpgradeQuality quality) {
    return std::string("upgrade.") + kKeys[static_cast<size_t>(quality)] + "." + std::to_string(gunId);
}

int UpgradeLevel(const engine::Preferences& prefs, int gunId, UpgradeQuality quality) {
    // A quality the gun does not take counts as level 0 even if a save exists, which leaves its
    // factor at 1.0 in EffectsOf.
    if (!UpgradeFits(gunId, quality)) return 0;
    return std::clamp(prefs.getInt(UpgradeKey(gunId, quality), 0), 0, kMaxUpgradeLevel);
}

int UpgradePrice(int level) {
    // 150, 275, 450, 675: the first levels come a mission or two apart, the last ones take longer.
    const int step = std::clamp(level, 0, kMaxUpgradeLevel - 1);
    // A full level is priced like the last step, so callers have to test for kMaxUpgradeLevel
    // themselves.
    return 150 + 100 * step + 25 * step * step;
}

UpgradeEffects EffectsOf(const engine::Preferences& prefs, int gunId, int magazineSize) {
    UpgradeEffects effects;
    const int power = UpgradeLevel(prefs, gunId, UpgradeQuality::Power);
    const int magazine = UpgradeLevel(prefs, gunId, UpgradeQuality::Magazine);
    const int scope = UpgradeLevel(prefs, gunId, UpgradeQuality::Scope);
    effects.damage = 1.0f + kDamagePerLevel * static_cast<float>(power);
    const int grown =
        static_cast<int>(static_cast<float>(magazineSize) * kMagazinePerLevel * static_cast<float>(magazine));
    // A magazine of 30 at level 2 gains 15 shots. One of 3 at level 1 would gain 0.75, cut to 0,
    // so the level itself is the least gain: 1 shot.
    effects.extraShots = std::max(grown, magazine);
    effects.scopeSpeed = 1.0f + kScopePerLevel * static_cast<float>(scope);
    return effects;
}

std::optional<UpgradeQuality> CheapestAffordable(const engine::Preferences& prefs, int gunId, int coins) {
    std::optional<UpgradeQuality> cheapest;
    int cheapestPrice = 0;
    for (int q = 0; q < kUpgradeQualities; ++q) {
        const auto quality = static_cast<UpgradeQuality>(q);
        if (!UpgradeFits(gunId, quality)) continue;
        const int level = UpgradeLevel(prefs, gunId, quality);
        if (level >= kMaxUpgradeLevel) continue;
        const int price = UpgradePrice(level);
        // On equal prices the quality found first stays, so the enum's order settles a tie.
        if (price > coins || (cheapest && price >= cheapestPrice)) continue;
        cheapest = quality;
        cheapestPrice = price;
    }
    return cheapest;
}

void ApplyGunUpgrades(engine::SceneObject& gun, int gunId, LevelInfo& level) {
    const engine::Preferences& prefs = engine::World::current().preferences();
    ReloadGun* magazine = gun.getInChildren<ReloadGun>(true);
    const UpgradeEffects effects = EffectsOf(prefs, gunId, magazine != nullptr ? magazine->reloadAfter : 0);
    // This adds to the gun's current value, so it must run once per loaded gun; the two factors
    // below are plain assignments and can be repeated.
    if (magazine != nullptr) magazine->reloadAfter += effects.extraShots;
    level.gunDamageFactor = effects.damage;
    level.scopeSpeedFactor = effects.scopeSpeed;
}
