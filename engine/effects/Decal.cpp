#include "engine/effects/Decal.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"

namespace engine::effects {

namespace {
// Metres the mark floats above its surface, enough to win the depth test at store distances.
constexpr float kLift = 0.005f;

float safeDivide(float size, float scale) { return std::abs(scale) > 1e-6f ? size / scale : size; }
}  // namespace

SceneObject& createDecal(Transform& surface, const glm::vec3& point, const glm::vec3& normal,
                         const DecalDesc& desc) {
    const float length = glm::length(normal);
    const glm::vec3 out = length > 0.0f ? normal / length : glm::vec3(0.0f, 0.0f, -1.0f);
    // The builtin quad shows its face towards its -Z, so -Z goes out of the surface.
    const glm::vec3 up = std::abs(out.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);

    SceneObject& decal = createObject("Decal", &surface);
    decal.transform().setPositionAndRotation(point + out * kLift, lookRotation(-out, up));
    // The surface may be stretched (a thin board); undo its stretch along each of the mark's own
    // axes, whichever face was hit, so the mark stays square.
    const glm::vec3 parentScale = surface.lossyScale();
    const glm::quat inSurface = decal.transform().localRotation();
    glm::vec3 scale;
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 unit(0.0f);
        unit[axis] = 1.0f;
        scale[axis] = safeDivide(desc.size, glm::length(parentScale * (inSurface * unit)));
    }
    decal.transform().setLocalScale(scale);
    decal.add<MeshFilter>().mesh.name = "builtin:quad";
    decal.add<MeshRenderer>().color = desc.color;
    return decal;
}

}  // namespace engine::effects
