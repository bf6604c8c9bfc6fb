/*
 * Adds the box's edge lengths to the reflected collider fields and packs them, unscaled, into a
 * description of its shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflect.h"

namespace engine {

void BoxCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("size", size);
}

physics::detail::ShapeDesc BoxCollider::shape() const {
    physics::detail::ShapeDesc desc;
    desc.kind = physics::detail::ShapeKind::Box;
    desc.centre = center;
    desc.size = size;
    return desc;
}

}  // namespace engine
