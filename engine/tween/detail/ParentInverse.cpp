/*
 * Converts world positions and rotations into the parent's space and writes them as local values.
 * Each conversion first calls follow(), which drops outdated inverses, and then works out only the
 * inverse it needs.
 */
#include "engine/tween/detail/ParentInverse.h"

namespace engine::tween::detail {

bool ParentInverse::follow(const Transform& t) {
    Transform* parent = t.parent();
    if (parent == nullptr) return false;
    // The version alone is not enough, since two parents can have the same number. For a root,
    // follow() returns earlier and leaves the kept state untouched.
    if (parent_.get() != parent || parent->version() != version_) {
        parent_ = Ref<Transform>(*parent);
        version_ = parent->version();
        hasMatrix_ = false;
        hasRotation_ = false;
    }
    return true;
}

glm::vec3 ParentInverse::localPosition(const Transform& t, const glm::vec3& position) {
    if (!follow(t)) return position;
    if (!hasMatrix_) {
        worldToLocal_ = t.parent()->worldToLocal();
        hasMatrix_ = true;
    }
    // Transform::inverseTransformPoint's product, with the kept matrix.
    return glm::vec3(worldToLocal_ * glm::vec4(position, 1.0f));
}

glm::quat ParentInverse::localRotation(const Transform& t, const glm::quat& rotation) {
    if (!follow(t)) return rotation;
    if (!hasRotation_) {
        inverseRotation_ = glm::inverse(t.parent()->rotation());
        hasRotation_ = true;
    }
    // World is parent * local, so the inverse goes on the left: under a parent turned 90 degrees
    // about y, a world turn of 90 about y becomes no local turn.
    return inverseRotation_ * rotation;
}

// A root's local values are its world values; setLocalRotation normalises as setRotation does.
void ParentInverse::setPosition(Transform& t, const glm::vec3& position) {
    t.setLocalPosition(localPosition(t, position));
}

void ParentInverse::setRotation(Transform& t, const glm::quat& rotation) {
    t.setLocalRotation(localRotation(t, rotation));
}

}  // namespace engine::tween::detail
