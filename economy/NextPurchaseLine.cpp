/*
 * Writes the cheapest upgrade still open across the whole store, and the coins missing for it,
 * into the text on the same object. onUpdate gathers the balance and the preferences, and LineFor
 * builds the line from its arguments alone, so it can be called without a component.
 */
#include "economy/NextPurchaseLine.h"

#include "economy/CoinsManager.h"
#include "economy/GunUpgrades.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "flow/GameConstants.h"

void NextPurchaseLine::reflect(engine::Reflector& r) { r.field("gunNames", gunNames); }

void NextPurchaseLine::onUpdate() {
    auto* label = get<engine::Text>();
    if (label == nullptr) return;
    // Without a wallet the balance counts as 0, so the line still names the upgrade and asks for
    // its full price.
    const int coins = CoinsManager::instance != nullptr ? CoinsManager::instance->coins : 0;
    std::string line = LineFor(world().preferences(), coins, gunNames);
    if (label->text != line) label->text = std::move(line);
}

std::string NextPurchaseLine::LineFor(const engine::Preferences& prefs, int coins,
                                      const std::vector<std::string>& gunNames) {
    if (gunNames.empty()) return {};
    int bestGun = -1;
    UpgradeQuality bestQuality = UpgradeQuality::Power;
    int bestLevel = 0;
    int bestPrice = 0;
    for (int gun = 0; gun < static_cast<int>(gunNames.size()); ++gun) {
        const std::string status =
            prefs.getString(std::string(GameConstants::VehileStatusId) + std::to_string(gun), "");
        // One gun that is not owned empties the line, even if an upgrade was already found for an
        // earlier gun. A missing status counts as not owned.
        if (status != "Unlocked") return {};
        for (int q = 0; q < kUpgradeQualities; ++q) {
            const auto quality = static_cast<UpgradeQuality>(q);
            if (!UpgradeFits(gun, quality)) continue;
            const int level = UpgradeLevel(prefs, gun, quality);
            if (level >= kMaxUpgradeLevel) continue;
            const int price = UpgradePrice(level);
            // Equal prices keep the earlier find: the lower gun id, then the enum's order.
            if (bestGun >= 0 && price >= bestPrice) continue;
            bestGun = gun;
            bestQuality = quality;
            bestLevel = level + 1;
            bestPrice = price;
        }
    }
    if (bestGun < 0) return "EVERY GUN IS FULLY UPGRADED";
    const std::string what = "NEXT: " + gunNames[static_cast<size_t>(bestGun)] + " " +
                             UpgradeName(bestQuality) + " " + std::to_string(bestLevel) + " (" +
                             std::to_string(bestPrice) + "$)";
    if (coins >= bestPrice) return what + " - IN THE STORE NOW";
    // With 200 coins and a magazine at level 1, the line names MAGAZINE 2 at 275$ and ends in "75
    // COINS TO GO".
    return what + " - " + std::to_string(bestPrice - coins) + " COINS TO GO";
}
