/*
 * Exposes three part references to the scene data and registers an empty handler by name, so clips
 * that call it find a receiver.
 */
#include "weapons/MachineGunController.h"

#include "engine/core/Reflect.h"

void MachineGunController::reflect(engine::Reflector& r) {
    r.field("playerHead", playerHead);
    r.field("playerHands", playerHands);
    r.field("gunAnimator", gunAnimator);
}

void MachineGunController::methods(engine::Methods<MachineGunController> m) {
    m.add("ReloadTheGun", &MachineGunController::ReloadTheGun);
}

void MachineGunController::ReloadTheGun() {}
