#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::tween::detail {

// Writes world values to a transform the way Transform::setPosition and setRotation do, keeping
// the inverse of its parent's world pose while the parent holds still: a tween moving a child
// through the world would otherwise invert the same parent matrix every step.
class ParentInverse {
public:
    void setPosition(Transform& t, const glm::vec3& position);
    void setRotation(Transform& t, const glm::quat& rotation);
    // The local values those would write (the rotation before setLocalRotation normalises it).
    glm::vec3 localPosition(const Transform& t, const glm::vec3& position);
    glm::quat localRotation(const Transform& t, const glm::quat& rotation);

private:
    // Forgets the kept inverses unless they belong to t's parent as it is now; false for a root.
    bool follow(const Transform& t);

    // Cleared when the parent is destroyed, so a transform made later at its address is never
    // taken for it.
    Ref<Transform> parent_;
    // The parent's version when the inverses were kept; any change of its world pose moves it on.
    uint64_t version_ = 0;
    bool hasMatrix_ = false;
    bool hasRotation_ = false;
    glm::mat4 worldToLocal_{1.0f};
    glm::quat inverseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine::tween::detail
