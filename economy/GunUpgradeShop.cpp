/*
 * Keeps three upgrade rows true to the gun standing in the store and sells the next level of each.
 * Each update looks the gun up afresh, takes its ownership from the store's record and its levels
 * from the preferences, and rewrites the rows from those, so no level or price is cached here. A
 * press goes through buy, which repeats the checks, takes the coins from the wallet and saves the
 * level. It does not touch the rows: the next update shows the result.
 */
#include "economy/GunUpgradeShop.h"

#include <string>

#include "economy/CoinsManager.h"
#include "economy/GarageUIManager.h"
#include "economy/VehicleSelection.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void GunUpgradeShop::reflect(engine::Reflector& r) {
    r.field("levelTexts", levelTexts);
    r.field("buyButtons", buyButtons);
}

void GunUpgradeShop::methods(engine::Methods<GunUpgradeShop> m) {
    m.add("BuyPower", &GunUpgradeShop::BuyPower);
    m.add("BuyMagazine", &GunUpgradeShop::BuyMagazine);
    m.add("BuyScope", &GunUpgradeShop::BuyScope);
}

// The first gun whose model is active in the whole hierarchy wins, so a model left switched on
// under a hidden stand does not count.
int GunUpgradeShop::GunOnStand() {
    VehicleSelection* store = VehicleSelection::Instance();
    if (store == nullptr) return -1;
    for (const Bikes& gun : store->bikes) {
        if (gun.bike && gun.bike->activeInHierarchy()) return gun.bikeID;
    }
    return -1;
}

void GunUpgradeShop::onUpdate() {
    VehicleSelection* store = VehicleSelection::Instance();
    // Only while the store is open: in play the rows are out of sight and left as they are.
    if (store == nullptr || !store->object().activeInHierarchy()) return;
    const int gunId = GunOnStand();
    bool owned = false;
    // The gun id doubles as the position in bikes, so that list has to stay in id order. With no
    // gun on the stand owned stays false and the rows hide.
    if (store != nullptr && gunId >= 0 && static_cast<size_t>(gunId) < store->bikes.size())
        owned = store->bikes[static_cast<size_t>(gunId)].status == VehicleStatus::Unlocked;
    for (size_t row = 0; row < static_cast<size_t>(kUpgradeQualities); ++row) showRow(row, gunId, owned);
}

void GunUpgradeShop::showRow(size_t row, int gunId, bool owned) {
    const auto quality = static_cast<UpgradeQuality>(row);
    const bool shown = owned && UpgradeFits(gunId, quality);
    // Either list may be shorter than the number of qualities or hold an empty reference; that
    // half of the row is then skipped and the other half still works.
    engine::Text* label = row < levelTexts.size() ? levelTexts[row].get() : nullptr;
    engine::Button* button = row < buyButtons.size() ? buyButtons[row].get() : nullptr;
    if (label != nullptr && label->object().activeSelf() != shown) label->object().setActive(shown);
    if (button != nullptr && button->object().activeSelf() != shown) button->object().setActive(shown);
    if (!shown) return;
    const int level = UpgradeLevel(world().preferences(), gunId, quality);
    const std::string levelText = std::string(UpgradeName(quality)) + " " + std::to_string(level) + "/" +
                                  std::to_string(kMaxUpgradeLevel);
    if (label != nullptr && label->text != levelText) label->text = levelText;
    if (button == nullptr) return;
    const bool full = level >= kMaxUpgradeLevel;
    // At level 1 the control reads "+ 275$"; at level 4 it reads "MAX" and takes no presses.
    const std::string price = full ? "MAX" : "+ " + std::to_string(UpgradePrice(level)) + "$";
    button->interactable = !full;
    if (engine::Transform* child =
            button->transform().childCount() > 0 ? button->transform().child(0) : nullptr) {
        if (auto* text = child->object().get<engine::Text>(); text != nullptr && text->text != price)
            text->text = price;
    }
}

void GunUpgradeShop::BuyPower() { buy(UpgradeQuality::Power); }
void GunUpgradeShop::BuyMagazine() { buy(UpgradeQuality::Magazine); }
void GunUpgradeShop::BuyScope() { buy(UpgradeQuality::Scope); }

void GunUpgradeShop::buy(UpgradeQuality quality) {
    VehicleSelection* store = VehicleSelection::Instance();
    const int gunId = GunOnStand();
    if (store == nullptr || gunId < 0 || static_cast<size_t>(gunId) >= store->bikes.size()) return;
    // Ownership and fit are tested again because the buy methods are also reachable by name,
    // whatever the row shows.
    if (store->bikes[static_cast<size_t>(gunId)].status != VehicleStatus::Unlocked ||
        !UpgradeFits(gunId, quality))
        return;
    engine::Preferences& prefs = world().preferences();
    const int level = UpgradeLevel(prefs, gunId, quality);
    // UpgradePrice still answers 675 at the top level, so without this stop the coins would go for
    // a level that reads back as 4.
    if (level >= kMaxUpgradeLevel) return;
    CoinsManager* wallet = CoinsManager::instance;
    if (wallet == nullptr) {
        engine::log::error(
            "The store's upgrades found no CoinsManager to pay from; add one to the gameplay scene");
        return;
    }
    const int price = UpgradePrice(level);
    // A balance equal to the price is enough: 275 coins pay for the step from level 1 to 2.
    if (wallet->coins < price) {
        if (GarageUIManager* garage = GarageUIManager::Instance()) garage->ShowPopup("Not Enough Cash");
        return;
    }
    wallet->DecreaseCoins(price);
    prefs.setInt(UpgradeKey(gunId, quality), level + 1);
    // The coins and the new level reach the disk together, before the player sees the change.
    prefs.save();
    engine::log::info("Bought " + std::string(UpgradeName(quality)) + " " + std::to_string(level + 1) +
                      " for gun " + std::to_string(gunId) + " (" + std::to_string(price) + " coins)");
}
