#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/media/BuiltinMesh.h"

namespace engine {

class World;

// Many copies of one mesh drawn together this frame (bullets, shells, debris).
struct InstancedBatch {
    media::BuiltinMeshKind mesh = media::BuiltinMeshKind::Box;
    std::vector<glm::mat4> matrices;  // local to world, one per copy
    Color color;
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
};

// Immediate drawing outside the scene's renderers. What is drawn during a frame is kept until
// the next frame starts, so the renderer (or a headless recorder) reads it after the frame.
class Graphics {
public:
    // Draws the mesh once per matrix in this frame, all in one colour.
    static void drawMeshInstanced(media::BuiltinMeshKind mesh, std::span<const glm::mat4> matrices,
                                  const Color& color, const Color& emission = {0.0f, 0.0f, 0.0f, 1.0f});
    // The same for a mesh named as scene data names it ("builtin:box").
    static void drawMeshInstanced(const MeshRef& mesh, std::span<const glm::mat4> matrices,
                                  const Color& color, const Color& emission = {0.0f, 0.0f, 0.0f, 1.0f});

    // The batches drawn in the world's latest frame, in the order they were drawn.
    static const std::vector<InstancedBatch>& instancedBatches(World& world);
    // The same in the current world.
    static const std::vector<InstancedBatch>& instancedBatches();
};

}  // namespace engine
