#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"

namespace engine {

namespace physics {
class PhysicsScene;
}

// Makes the colliders of its object move by themselves (falling, pushed, bouncing), or, when
// kinematic, follow the transform while still counting as a moving body for triggers. The
// first collider on the object is simulated; colliders on children follow it.
class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kilograms
    bool isKinematic = false;
    bool useGravity = true;

    void reflect(Reflector& r) override;
    void onEnable() override;
    void onDisable() override;

    // Metres per second, world space.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    // A one-off push (a kinematic body ignores it); see ForceMode for the units.
    void addForce(const glm::vec3& force, physics::ForceMode mode = physics::ForceMode::Force);

private:
    friend class physics::PhysicsScene;
    Ref<Collider> driver_;  // the collider whose body is simulated
    uint32_t group_ = 0;    // shared by the bodies of its colliders, so they never touch
    // Kept while no collider carries the body, and handed to the first that does.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
