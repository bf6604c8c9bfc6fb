/*
 * Enters a collider in its world's PhysicsScene when it is enabled and takes it out when it is
 * disabled or destroyed. Both exits may run for one collider, so removal has to accept one that is
 * already gone.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::reflect(Reflector& r) {
    r.field("center", center);
    r.field("isTrigger", isTrigger);
}

void Collider::onEnable() { world().system<physics::PhysicsScene>().add(*this); }

void Collider::onDisable() {
    if (auto* scene = world().findSystem<physics::PhysicsScene>()) scene->remove(*this);
}

void Collider::onDestroy() {
    // Normally gone already through onDisable; this covers a collider destroyed while off.
    if (auto* scene = world().findSystem<physics::PhysicsScene>()) scene->remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return state_.rigidbody.get(); }

}  // namespace engine
