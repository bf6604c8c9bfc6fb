/*
 * Enters six component types of the economy in the registry it is given, each under a string equal
 * to its class name; whoever looks a type up by name has to use exactly that string.
 */
#include "economy/Registration.h"

#include "economy/CoinsManager.h"
#include "economy/GarageUIManager.h"
#include "economy/GunUpgradeShop.h"
#include "economy/NextPurchaseLine.h"
#include "economy/StoreGunLabel.h"
#include "economy/VehicleSelection.h"
#include "engine/core/ComponentRegistry.h"

void registerEconomyComponents(engine::ComponentRegistry& registry) {
    registry.add<CoinsManager>("CoinsManager");
    registry.add<VehicleSelection>("VehicleSelection");
    registry.add<GarageUIManager>("GarageUIManager");
    registry.add<StoreGunLabel>("StoreGunLabel");
    registry.add<GunUpgradeShop>("GunUpgradeShop");
    registry.add<NextPurchaseLine>("NextPurchaseLine");
}
