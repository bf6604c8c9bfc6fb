#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {
class SceneObject;
}

namespace engine::physics {

// The nearest collider a ray met.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // from the ray's origin
};

}  // namespace engine::physics
