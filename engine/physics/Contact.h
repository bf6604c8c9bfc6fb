#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine {

class SceneObject;

// Two solid colliders that started touching, as seen from one of them.
struct Contact {
    Ref<Collider> thisCollider;
    Ref<Collider> collider;            // the other one
    Ref<SceneObject> object;           // the other collider's object
    glm::vec3 point{0.0f};             // world space
    glm::vec3 normal{0.0f};            // world space, from the other collider towards this one
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's before they met, m/s
};

}  // namespace engine
