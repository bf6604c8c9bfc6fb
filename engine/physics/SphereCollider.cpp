/*
 * Describes the sphere before scaling; the scene compares this description at each sync, so a
 * changed radius or center reaches the body without a separate call.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

void SphereCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("radius", radius);
}

physics::detail::ShapeDesc SphereCollider::shape() const {
    physics::detail::ShapeDesc desc;
    desc.kind = physics::detail::ShapeKind::Sphere;
    desc.centre = center;
    desc.radius = radius;
    return desc;
}

}  // namespace engine
