#pragma once

#include <array>
#include <iterator>

#include "engine/media/BuiltinMesh.h"
#include "engine/render/GlHandle.h"
#include "engine/render/PassContext.h"
#include "engine/render/ShaderProgram.h"

namespace engine::render {

// Lit, fogged meshes: one draw per MeshDraw and one instanced draw per InstancedBatch.
class MeshPass {
public:
    // Uploads every builtin mesh and builds both shaders; false when one does not compile.
    bool create();
    // Draws the frame's meshes and instanced batches.
    void draw(const PassContext& context);

private:
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };

    void upload(GpuMesh& gpu, const media::MeshData& mesh);

    ShaderProgram single_;
    ShaderProgram instanced_;
    GlBuffer instanceMatrices_;
    std::array<GpuMesh, std::size(media::allBuiltinMeshKinds)> meshes_;
};

}  // namespace engine::render
