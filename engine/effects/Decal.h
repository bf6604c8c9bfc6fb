#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::effects {

// How a mark on a surface looks: a flat square of this colour, size metres across.
struct DecalDesc {
    float size = 0.15f;
    Color color{0.05f, 0.05f, 0.05f, 1.0f};
};

// Lays a mark (a bullet hole) flat on a surface at a world point, facing out along the surface
// normal and lifted a hair off it so the renderer draws it over the surface. It becomes a child
// of the surface, so it moves with it and goes when the surface goes.
SceneObject& createDecal(Transform& surface, const glm::vec3& point, const glm::vec3& normal,
                         const DecalDesc& desc);

}  // namespace engine::effects
