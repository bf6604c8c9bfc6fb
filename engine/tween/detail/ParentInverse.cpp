#include "engine/tween/detail/ParentInverse.h"

namespace engine::tween::detail {

bool ParentInverse::follow(const Transform& t) {
    Transform* parent = t.parent();
    if (parent == nullptr) return false;
    if (parent_.get() != parent || parent->version() != version_) {
        parent_ = Ref<Transform>(*parent);
        version_ = parent->version();
        hasMatrix_ = false;
        hasRotation_ = false;
    }
    return true;
}

void ParentInverse::setPosition(Transform& t, const glm::vec3& position) {
    if (!follow(t)) {
        t.setPosition(position);
        return;
    }
    if (!hasMatrix_) {
        worldToLocal_ = t.parent()->worldToLocal();
        hasMatrix_ = true;
    }
    // Transform::inverseTransformPoint's product, with the kept matrix.
    t.setLocalPosition(glm::vec3(worldToLocal_ * glm::vec4(position, 1.0f)));
}

void ParentInverse::setRotation(Transform& t, const glm::quat& rotation) {
    if (!follow(t)) {
        t.setRotation(rotation);
        return;
    }
    if (!hasRotation_) {
        inverseRotation_ = glm::inverse(t.parent()->rotation());
        hasRotation_ = true;
    }
    // setLocalRotation normalises, as setRotation does after the same product.
    t.setLocalRotation(inverseRotation_ * rotation);
}

}  // namespace engine::tween::detail
