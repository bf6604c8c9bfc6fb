#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/CollisionWorld.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::physics {

// The physics of one world: every collider that is on, kept in step with its transform and
// fields. Each fixed step it passes changes on, steps the simulation, writes moving bodies
// back to their transforms and then calls onTriggerEnter / onContact on both objects.
class PhysicsScene : public WorldSystem {
public:
    void fixedStep(World& world, float seconds) override;

    // The nearest collider along the ray, with poses as they are right now.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                      bool hitTriggers);

    // Colliders and rigid bodies join and leave as they are switched on and off.
    void add(Collider& collider);
    void remove(Collider& collider);
    void attach(Rigidbody& rigidbody);
    void detach(Rigidbody& rigidbody);

    // Two colliders that must not touch while both stay on; see physics::ignoreCollision.
    void ignoreCollision(Collider& a, Collider& b, bool ignore);

    glm::vec3 getVelocity(const Rigidbody& rigidbody) const;
    void setVelocity(Rigidbody& rigidbody, const glm::vec3& velocity);
    glm::vec3 getAngularVelocity(const Rigidbody& rigidbody) const;
    void setAngularVelocity(Rigidbody& rigidbody, const glm::vec3& velocity);
    void addForce(Rigidbody& rigidbody, const glm::vec3& force, ForceMode mode);

    // Passes transform and field changes of every collider on to the simulation.
    void sync();
    size_t getColliderCount() const { return colliders_.size(); }

private:
    void syncCollider(Collider& collider);
    // Finds the rigid body that moves the collider and whether the collider is its driver.
    // FIXME: re-parenting a collider under or away from a rigid body is only noticed when a
    // collider or rigid body of that object is next switched on or off; a parent-changed hook
    // from the transform would fix it.
    void link(Collider& collider, const Rigidbody* leaving);
    uint32_t groupOf(const detail::ColliderState& state) const;
    void relinkBelow(SceneObject& object, const Rigidbody* leaving);
    void writeBack();
    void deliver(const std::vector<detail::TouchEntry>& entries);
    // The driver's body, its rigid setup brought up to date, or none (with a warning for pushes).
    detail::BodyId drivenBody(const Rigidbody& rigidbody, const char* operation);

    detail::CollisionWorld bodies_;
    std::vector<Collider*> colliders_;
    uint32_t lastGroup_ = 0;
};

}  // namespace engine::physics
