#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere collider; a non-uniform scale stretches its radius by the largest axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void reflect(Reflector& r) override;
    physics::detail::ShapeDesc shape() const override;
};

}  // namespace engine
