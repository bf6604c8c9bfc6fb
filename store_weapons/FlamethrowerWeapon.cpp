/*
 * Keeps a set of particle systems burning between the first Shot of a press and EndFire. Weapon
 * calls Shot again and again while the pointer is held, and isFire lets only the first call start
 * the effects. This needs AutomaticFire: without it Weapon calls EndFire straight after Shot.
 */
#include "store_weapons/FlamethrowerWeapon.h"

void FlamethrowerWeapon::reflect(engine::Reflector& r) {
    Weapon::reflect(r);
    r.field("fire", fire);
    r.field("isFire", isFire);
}

void FlamethrowerWeapon::Shot() {
    if (handsAnimator) handsAnimator->setBool("IsShooting", true);
    if (!isFire) {
        PlayFX();
        setFlames(true);
    }
    isFire = true;
}

void FlamethrowerWeapon::EndFire() {
    Weapon::EndFire();
    if (handsAnimator) handsAnimator->setBool("IsShooting", false);
    if (isFire) setFlames(false);
    isFire = false;
}

// Only emission is switched, so flames already in the air can burn out by themselves. A system
// that has stopped must also be played again, as emission alone would not restart it.
void FlamethrowerWeapon::setFlames(bool on) {
    for (const auto& system : fire) {
        if (!system) continue;
        system->emission.enabled = on;
        if (on && !system->isPlaying()) system->play();
    }
}
