/*
 * Writes start choices into the preferences under the keys the game reads, so they must be applied
 * before it does. Each function saves at once, and a value below its range changes nothing.
 */
#include "app/StartChoices.h"

#include <string>

#include "economy/GunUpgrades.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "flow/GameInitialization.h"

namespace app {

void selectGun(engine::World& world, int gun) {
    if (gun < 0) return;
    // Zero is a real gun id, so only negative values mean no choice.
    world.preferences().setInt("SelectedVehicleId", gun);
    world.preferences().save();
    engine::log::info("Selected gun " + std::to_string(gun));
}

void startAtMission(engine::World& world, int mission) {
    if (mission <= 0) return;
    // The counter starts at zero: Mission 3 is stored as 2. For Mission 1 the first-time key keeps
    // whatever it held.
    world.preferences().setInt("LevelNumber", mission - 1);
    if (mission > 1) world.preferences().setInt(GameInitialization::isFirstTimeKey, 1);
    world.preferences().save();
    engine::log::info("Starting at Mission " + std::to_string(mission));
}

void saveUpgrades(engine::World& world, int level) {
    if (level < 0) return;
    constexpr int kGuns = 4;
    for (int gun = 0; gun < kGuns; ++gun) {
        for (int q = 0; q < kUpgradeQualities; ++q) {
            const auto quality = static_cast<UpgradeQuality>(q);
            // Only pairs that fit get a key. Level 0 is written too, replacing higher saved
            // levels.
            if (UpgradeFits(gun, quality)) world.preferences().setInt(UpgradeKey(gun, quality), level);
        }
    }
    world.preferences().save();
    engine::log::info("Every gun's upgrades saved at level " + std::to_string(level));
}

}  // namespace app
