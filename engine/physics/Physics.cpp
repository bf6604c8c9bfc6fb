/*
 * Passes ray casts and collision exceptions on to the current world's PhysicsScene, logging an
 * error when there is no world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::physics {

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    if (!World::hasCurrent()) {
        log::error("physics::raycast called with no world; create the World first.");
        // The caller sees the same empty result as for a ray that hits nothing; only the log tells
        // them apart.
        return std::nullopt;
    }
    return World::current().system<PhysicsScene>().raycast(ray, maxDistance, layerMask, hitTriggers);
}

void ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (!World::hasCurrent()) {
        log::error("physics::ignoreCollision called with no world; create the World first.");
        return;
    }
    World::current().system<PhysicsScene>().ignoreCollision(a, b, ignore);
}

}  // namespace engine::physics
