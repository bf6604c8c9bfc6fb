/*
 * Turns a continuous push into one end event by comparing each frame's push with the last.
 */
#include "flow/AimPushEvents.h"

#include <glm/geometric.hpp>

#include "flow/StickAim.h"

void AimPushEvents::reflect(engine::Reflector& r) { r.field("onAimEnd", onAimEnd); }

void AimPushEvents::onUpdate() {
    const bool pushing = glm::length(StickAim::currentPush()) > StickAim::kDeadZone;
    const bool ended = pushing_ && !pushing;
    pushing_ = pushing;
    if (ended) onAimEnd.invoke();
}

// Otherwise a push released while switched off would be reported on return.
void AimPushEvents::onDisable() { pushing_ = false; }
