/*
 * Forwards velocity and force calls to the world's PhysicsScene, which reads and moves the driver
 * collider's body. Enabling attaches the rigid body there and disabling detaches it, saving its
 * motion in the velocity fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

// Plain fields need no setter: the scene compares them with the last values sent at each sync.
void Rigidbody::reflect(Reflector& r) {
    r.field("mass", mass);
    r.field("isKinematic", isKinematic);
    r.field("useGravity", useGravity);
}

void Rigidbody::onEnable() { world().system<physics::PhysicsScene>().attach(*this); }

void Rigidbody::onDisable() {
    // With no physics scene in the world there is nothing to detach from.
    if (auto* scene = world().findSystem<physics::PhysicsScene>()) scene->detach(*this);
}

glm::vec3 Rigidbody::velocity() const {
    auto* scene = world().findSystem<physics::PhysicsScene>();
    // Falls back to the stored value when the world has no physics scene.
    return scene ? scene->getVelocity(*this) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    world().system<physics::PhysicsScene>().setVelocity(*this, v);
}

glm::vec3 Rigidbody::angularVelocity() const {
    auto* scene = world().findSystem<physics::PhysicsScene>();
    return scene ? scene->getAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& v) {
    world().system<physics::PhysicsScene>().setAngularVelocity(*this, v);
}

void Rigidbody::addForce(const glm::vec3& force, physics::ForceMode mode) {
    world().system<physics::PhysicsScene>().addForce(*this, force, mode);
}

}  // namespace engine
