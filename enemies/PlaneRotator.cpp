/*
 * Sends aircraft back from a boundary: trigger and solid contacts both end in sendBack, which
 * filters what touched it and hands the return to the aircraft's own shooter.
 */
#include "enemies/PlaneRotator.h"

#include "enemies/PlaneTransformer.h"
#include "enemies/ShootingFromAeroplane.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

void PlaneRotator::onTriggerEnter(engine::Collider& other) { sendBack(other.object()); }

void PlaneRotator::onContact(const engine::Contact& contact) {
    if (contact.object) sendBack(*contact.object);
}

void PlaneRotator::sendBack(engine::SceneObject& aircraft) {
    // Other objects are ignored silently; the warning below is for an aircraft that passes both
    // tests.
    if (!aircraft.compareTag("helicopter") || aircraft.get<PlaneTransformer>() == nullptr) return;
    auto* shooter = aircraft.get<ShootingFromAeroplane>();
    if (shooter == nullptr) {
        engine::log::warning(
            "WARNING: " + aircraft.path() +
            " touched a boundary but has no ShootingFromAeroplane to take it back to its start");
        return;
    }
    shooter->MoveFromStart();
}
