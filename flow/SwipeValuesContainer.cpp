/*
 * Registers the aim speed and the pitch and yaw limits with the reflector under their field names.
 */
#include "flow/SwipeValuesContainer.h"

#include "engine/core/Reflect.h"

void swipeValuesContainer::reflect(engine::Reflector& r) {
    r.field("rotationSpeed", rotationSpeed);
    r.field("maxRotationX", maxRotationX);
    r.field("minRotationX", minRotationX);
    r.field("maxRotationY", maxRotationY);
    r.field("minRotationY", minRotationY);
}
