/*
 * Gives the store's gun records their textual form: enumNames hands out a name table chosen by its
 * argument's type, and reflect lists a record's fields by name. statusName has to spell a status
 * as the table does, because VehicleSelection saves that text and compares it with "Unlocked" and
 * "Locked" when it reads it back.
 */
#include "economy/Bikes.h"

#include "engine/core/Reflect.h"

namespace {

constexpr engine::EnumName kStatusNames[] = {
    {"Locked", static_cast<int64_t>(VehicleStatus::Locked)},
    {"Unlocked", static_cast<int64_t>(VehicleStatus::Unlocked)},
};

constexpr engine::EnumName kPurchaseNames[] = {
    {"Free", static_cast<int64_t>(PurchaseType::Free)},
    {"CashUnlock", static_cast<int64_t>(PurchaseType::CashUnlock)},
    {"VideoUnlock", static_cast<int64_t>(PurchaseType::VideoUnlock)},
    {"LevelUnlock", static_cast<int64_t>(PurchaseType::LevelUnlock)},
};

}  // namespace

std::span<const engine::EnumName> enumNames(VehicleStatus) { return kStatusNames; }
std::span<const engine::EnumName> enumNames(PurchaseType) { return kPurchaseNames; }

// A value other than Unlocked, even one outside the enum, comes out as "Locked".
const char* statusName(VehicleStatus status) {
    return status == VehicleStatus::Unlocked ? "Unlocked" : "Locked";
}

void Bikes::reflect(engine::Reflector& r) {
    r.field("bikeID", bikeID);
    r.field("status", status);
    r.field("type", type);
    r.field("price", price);
    r.field("topSpeed", topSpeed);
    r.field("handling", handling);
    r.field("accelration", accelration);
    r.field("bike", bike);
    r.field("unlockAtLevel", unlockAtLevel);
    r.field("RvToUnlock", RvToUnlock);
    r.field("CoinsToUnlock", CoinsToUnlock);
}
