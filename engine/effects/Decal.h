#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::effects {

// How a mark on a surface looks: a dark ragged hole `size` metres across in a lighter ragged rim
// (splintered, scorched edges) rimScale times as wide. A rim of alpha 0 leaves the hole alone.
struct DecalDesc {
    float size = 0.15f;
    Color color{0.05f, 0.05f, 0.05f, 1.0f};
    Color rimColor{0.66f, 0.6f, 0.5f, 1.0f};
    float rimScale = 1.7f;
};

// Lays a mark (a bullet hole) flat on a surface at a world point, facing out along the surface
// normal and lifted a hair off it so the renderer draws it over the surface, its rim a child
// just under it. Each mark is turned about the normal by an angle its point decides, so no two
// neighbours look alike and a run is repeatable. It becomes a child of the surface, so it moves
// with it and goes when the surface goes.
SceneObject& createDecal(Transform& surface, const glm::vec3& point, const glm::vec3& normal,
                         const DecalDesc& desc);

}  // namespace engine::effects
