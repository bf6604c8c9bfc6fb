#include "engine/effects/Decal.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"

namespace engine::effects {

namespace {
// Metres the rim floats above its surface, enough to win the depth test at store distances and
// to lie over thin paint on the surface (a target's bull); the hole floats twice as high.
constexpr float kLift = 0.004f;
// Of the rim's colour, the share it shows in any light: splinters catch the eye in a dim store.
constexpr float kRimGlow = 0.45f;

float safeDivide(float size, float scale) { return std::abs(scale) > 1e-6f ? size / scale : size; }

// An angle in degrees that depends only on the point, for the mark's turn.
float turnOf(const glm::vec3& point) {
    const float hash = std::sin(glm::dot(point, glm::vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
    return (hash - std::floor(hash)) * 360.0f;
}
}  // namespace

SceneObject& createDecal(Transform& surface, const glm::vec3& point, const glm::vec3& normal,
                         const DecalDesc& desc) {
    const float length = glm::length(normal);
    const glm::vec3 out = length > 0.0f ? normal / length : glm::vec3(0.0f, 0.0f, -1.0f);
    // The builtin quad shows its face towards its -Z, so -Z goes out of the surface.
    const glm::vec3 up = std::abs(out.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);

    SceneObject& decal = createObject("Decal", &surface);
    const glm::quat turn = glm::angleAxis(glm::radians(turnOf(point)), glm::vec3(0.0f, 0.0f, 1.0f));
    decal.transform().setPositionAndRotation(point + out * (2.0f * kLift), lookRotation(-out, up) * turn);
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
    decal.add<MeshFilter>().mesh.name = "builtin:splat";
    decal.add<MeshRenderer>().color = desc.color;
    if (desc.rimColor.a > 0.0f && desc.size > 0.0f) {
        SceneObject& rim = createObject("Rim", &decal.transform());
        // Half the lift of the hole: under it, still over the surface. Local units are the hole's size.
        rim.transform().setLocalPosition({0.0f, 0.0f, kLift / desc.size});
        // A small turn more, so the rim's jags fall between the hole's.
        rim.transform().setLocalRotation(glm::angleAxis(glm::radians(11.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
        rim.transform().setLocalScale(glm::vec3(desc.rimScale, desc.rimScale, 1.0f));
        rim.add<MeshFilter>().mesh.name = "builtin:splat";
        auto& rimRenderer = rim.add<MeshRenderer>();
        rimRenderer.color = desc.rimColor;
        rimRenderer.emission = {desc.rimColor.r * kRimGlow, desc.rimColor.g * kRimGlow,
                                desc.rimColor.b * kRimGlow, 1.0f};
    }
    return decal;
}

}  // namespace engine::effects
