#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/detail/BodyDesc.h"
#include "engine/physics/detail/ColliderState.h"

namespace engine {

class Rigidbody;

namespace physics {
class PhysicsScene;
}

// The solid or trigger shape of a scene object, met by ray casts, triggers and contacts while
// it is on. Its pose follows the object's transform; a Rigidbody on the object or above it
// makes it move by itself.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};  // in the object's own space
    bool isTrigger = false;

    void reflect(Reflector& r) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The rigid body that moves this collider, on its object or a parent; nullptr when static.
    Rigidbody* attachedRigidbody() const;

    // The collider's shape in its object's space, before the object's scale.
    virtual physics::detail::ShapeDesc shape() const = 0;

private:
    friend class physics::PhysicsScene;
    physics::detail::ColliderState state_;
};

}  // namespace engine
