/*
 * Resolves the mesh name to a builtin shape, remembering the last answer until the name changes,
 * and reads the local bounds from that shape's mesh data.
 */
#include "engine/media/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/MeshLookup.h"

namespace engine {

void MeshFilter::reflect(Reflector& r) { r.field("mesh", mesh); }

media::BuiltinMeshKind MeshFilter::meshKind() const {
    // The box fallback is remembered too, so an unknown name does not warn on every call; changing
    // the name triggers a fresh lookup.
    if (resolved_ && resolvedName_ == mesh.name) return resolvedKind_;
    resolved_ = true;
    resolvedName_ = mesh.name;
    if (auto kind = media::findBuiltinMeshKind(mesh.name)) {
        resolvedKind_ = *kind;
        return resolvedKind_;
    }
    log::warning("MeshFilter on " + object().path() + ": unknown mesh \"" + mesh.name +
                 "\"; use builtin:box, sphere, cylinder, cone, quad, plane or capsule. Showing a box");
    resolvedKind_ = media::BuiltinMeshKind::Box;
    return resolvedKind_;
}

Bounds MeshFilter::meshBounds() const {
    const media::MeshData& data = media::builtinMesh(meshKind());
    return Bounds::fromMinMax(data.boundsMin, data.boundsMax);
}

}  // namespace engine
