/*
 * Adds radius and height to the reflected collider fields and describes the capsule unscaled; the
 * defaults leave a straight middle of 2.0 - 2 * 0.5 = 1.0.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

void CapsuleCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("radius", radius);
    r.field("height", height);
}

physics::detail::ShapeDesc CapsuleCollider::shape() const {
    physics::detail::ShapeDesc desc;
    desc.kind = physics::detail::ShapeKind::Capsule;
    desc.centre = center;
    desc.radius = radius;
    desc.height = height;
    return desc;
}

}  // namespace engine
