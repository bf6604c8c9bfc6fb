#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

// Whether the player owns a gun of the store.
enum class VehicleStatus { Locked = 0, Unlocked = 1 };
// How a locked gun is unlocked when the player selects it.
enum class PurchaseType { Free = 0, CashUnlock = 1, VideoUnlock = 2, LevelUnlock = 3 };

std::span<const engine::EnumName> enumNames(VehicleStatus);
std::span<const engine::EnumName> enumNames(PurchaseType);
// The saved name of a status ("Locked", "Unlocked").
const char* statusName(VehicleStatus status);

// One gun of the store. Its id is also its index in the store's records, the gunId of its
// model's GunID and its index in the gun loader's templates.
struct Bikes {
    int32_t bikeID = 0;
    VehicleStatus status = VehicleStatus::Locked;
    PurchaseType type = PurchaseType::Free;
    // Coins a CashUnlock gun costs.
    int32_t price = 0;
    // The three stat bars.
    float topSpeed = 0.0f;
    float handling = 0.0f;
    float accelration = 0.0f;
    // The gun's model in the store (carries GunID).
    engine::Ref<engine::SceneObject> bike;
    // The level quoted in "Unlocks At Level N".
    int32_t unlockAtLevel = 0;
    // Rewarded videos watched toward this gun; two unlock it.
    int32_t RvToUnlock = 0;
    // The coins that unlock a locked gun instead of the videos.
    int32_t CoinsToUnlock = 0;

    void reflect(engine::Reflector& r);
};
