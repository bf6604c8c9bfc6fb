/*
 * Finds the mesh filter on the same object and derives world bounds from it, coping with a missing
 * filter.
 */
#include "engine/media/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/MeshFilter.h"

namespace engine {

void MeshRenderer::reflect(Reflector& r) {
    r.field("color", color);
    r.field("emission", emission);
}

MeshFilter* MeshRenderer::filter() const {
    MeshFilter* found = get<MeshFilter>();
    if (found == nullptr && !warnedNoFilter_) {
        // Set once and not cleared, so repeated calls cannot flood the log.
        warnedNoFilter_ = true;
        log::warning("MeshRenderer on " + object().path() +
                     " has no MeshFilter to draw: add one naming a mesh; drawing nothing");
    }
    return found;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* mesh = filter();
    if (mesh == nullptr) return {transform().position(), glm::vec3(0.0f)};
    // Depends on the current transform, so the box is worked out anew on each call.
    return mesh->meshBounds().transformed(transform().localToWorld());
}

}  // namespace engine
