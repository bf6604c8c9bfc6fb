#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule collider standing along the object's Y axis; height counts both rounded ends.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    void reflect(Reflector& r) override;
    physics::detail::ShapeDesc shape() const override;
};

}  // namespace engine
