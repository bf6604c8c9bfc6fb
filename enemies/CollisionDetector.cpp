/*
 * Compares the name of whatever enters the trigger with one fixed string and switches the linked
 * marker off; nothing here switches it on again.
 */
#include "enemies/CollisionDetector.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void CollisionDetector::reflect(engine::Reflector& r) { r.field("offScreenIndicator", offScreenIndicator); }

void CollisionDetector::onTriggerEnter(engine::Collider& other) {
    // The match is exact, so the scene's volume must keep this very spelling.
    if (other.object().name() != "EndBoundries") return;
    if (!offScreenIndicator) {
        engine::log::warning(
            "WARNING: " + object().path() +
            ": CollisionDetector.offScreenIndicator is not set, so there is no marker to hide");
        return;
    }
    offScreenIndicator->setActive(false);
}
