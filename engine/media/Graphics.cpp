/*
 * Collects instanced draw requests in a queue held by the current world, for a renderer to read
 * back through instancedBatches. The MeshRef overload resolves its name to a builtin shape and
 * forwards to the other, so both end in the same list.
 */
#include "engine/media/Graphics.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/MeshLookup.h"

namespace engine {

namespace {

// The frame's batches; a new frame starts with none.
struct InstancedDrawQueue : WorldSystem {
    std::vector<InstancedBatch> batches;
    // Not cleared with the batches, so an unknown name drawn every frame warns once per world.
    std::set<std::string, std::less<>> warnedNames;
    void frameStart(World&) override { batches.clear(); }
};

}  // namespace

void Graphics::drawMeshInstanced(media::BuiltinMeshKind mesh, std::span<const glm::mat4> matrices,
                                 const Color& color, const Color& emission) {
    // Nothing to draw is a normal frame (no bullets in flight), not a mistake.
    if (matrices.empty()) return;
    // The matrices are copied because the span only borrows the caller's storage, while the batch
    // must last until the next frame starts.
    World::current().system<InstancedDrawQueue>().batches.push_back(
        {mesh, std::vector<glm::mat4>(matrices.begin(), matrices.end()), color, emission});
}

void Graphics::drawMeshInstanced(const MeshRef& mesh, std::span<const glm::mat4> matrices, const Color& color,
                                 const Color& emission) {
    // Returning before the lookup means an unknown name with nothing to draw gives no warning.
    if (matrices.empty()) return;
    std::optional<media::BuiltinMeshKind> kind = media::findBuiltinMeshKind(mesh.name);
    InstancedDrawQueue& queue = World::current().system<InstancedDrawQueue>();
    if (!kind && queue.warnedNames.insert(mesh.name).second) {
        log::warning("drawMeshInstanced: unknown mesh \"" + mesh.name +
                     "\"; use builtin:box, sphere, cylinder, cone, quad, plane or capsule. Drawing boxes");
    }
    drawMeshInstanced(kind.value_or(media::BuiltinMeshKind::Box), matrices, color, emission);
}

// The reference is to the live queue: later draws add to it and the next frame start empties it.
const std::vector<InstancedBatch>& Graphics::instancedBatches(World& world) {
    return world.system<InstancedDrawQueue>().batches;
}

const std::vector<InstancedBatch>& Graphics::instancedBatches() { return instancedBatches(World::current()); }

}  // namespace engine
