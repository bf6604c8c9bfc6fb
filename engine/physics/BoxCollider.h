#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box collider; size is its edge lengths in the object's space.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    void reflect(Reflector& r) override;
    physics::detail::ShapeDesc shape() const override;
};

}  // namespace engine
