/*
 * Tracks whether the pointer holds the object and passes its down and up on to listeners, which
 * already see the new isHeld state.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

void PointerEvents::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("onPointerDown", onPointerDown);
    r.field("onPointerUp", onPointerUp);
}

void PointerEvents::onDisable() { held_ = false; }

void PointerEvents::pointerDown() {
    held_ = true;
    onPointerDown.invoke();
}

void PointerEvents::pointerUp() {
    held_ = false;
    onPointerUp.invoke();
}

}  // namespace engine
