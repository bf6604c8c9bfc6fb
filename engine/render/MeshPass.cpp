/*
 * Uploads the builtin meshes to the GPU once, then draws a frame's lit meshes in two ways: one
 * call per single mesh with its matrix in a uniform, and one instanced call per batch with the
 * matrices in a vertex buffer. Both programs share the same shader sources, and a define picks
 * where the matrix comes from. create() has to run before draw(), and it makes the shared instance
 * buffer before uploading, because each mesh's vertex array records that buffer. draw() sets the
 * depth, blend and cull state it needs itself.
 */
#include "engine/render/MeshPass.h"

#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/ShaderCommon.h"

namespace engine::render {
namespace {

// These numbers must match the layout(location) values in vertexSource, since upload() wires the
// buffers by slot and not by name.
constexpr GLuint positionSlot = 0;
constexpr GLuint normalSlot = 1;
constexpr GLuint uvSlot = 2;
constexpr GLuint instanceSlot = 3;  // four slots, one per matrix column

// The closing newline ends the directive, so the source placed after it starts on a fresh line.
constexpr std::string_view instancedDefine = "#define INSTANCED 1\n";

constexpr std::string_view vertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
#ifdef INSTANCED
layout(location = 3) in mat4 instanceModel;
#else
uniform mat4 model;
#endif
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
void main() {
#ifdef INSTANCED
    mat4 m = instanceModel;
#else
    mat4 m = model;
#endif
    vec4 world = m * vec4(position, 1.0);
    worldPosition = world.xyz;
    // Good enough for the uniform and near-uniform scales the game uses.
    worldNormal = mat3(m) * normal;
    gl_Position = viewProjection * world;
}
)";

constexpr std::string_view fragmentSource = R"(
uniform vec3 cameraPosition;
uniform vec3 ambientColour;
uniform vec4 colour;
uniform vec3 emission;
in vec3 worldPosition;
in vec3 worldNormal;
layout(location = 0) out vec4 fragColour;
void main() {
    vec3 n = normalize(worldNormal);
    float diffuse = max(dot(n, sunDirection), 0.0);
    // Light from the sky above, a darker bounce from the sea below.
    vec3 ambient = ambientColour * mix(0.55, 1.0, n.y * 0.5 + 0.5);
    vec3 view = normalize(cameraPosition - worldPosition);
    float specular = pow(max(dot(reflect(-sunDirection, n), view), 0.0), 32.0) * 0.25;
    vec3 lit = colour.rgb * (ambient + sunColour * diffuse) + sunColour * specular + emission;
    float distance = length(cameraPosition - worldPosition);
    fragColour = vec4(mix(lit, fogColour, fogAmount(distance)), colour.a);
}
)";

}  // namespace

bool MeshPass::create() {
    instanceMatrices_ = makeGlBuffer();
    // One matrix from the start, so no mesh's vertex array ever points at an empty buffer.
    const glm::mat4 identity(1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceMatrices_.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(glm::mat4), glm::value_ptr(identity), GL_STREAM_DRAW);
    // A kind's numeric value is its index in meshes_, which has as many entries as the list, so
    // the values must run from 0 without gaps.
    for (media::BuiltinMeshKind kind : media::allBuiltinMeshKinds) {
        upload(meshes_[static_cast<size_t>(kind)], media::builtinMesh(kind));
    }
    // Both programs are built before the results are combined, so a failure in one still leaves
    // the other usable; draw() checks each on its own.
    const bool singleOk = single_.create("mesh", {vertexSource}, {fogGlsl, skyGlsl, fragmentSource});
    const bool instancedOk = instanced_.create("mesh instanced", {instancedDefine, vertexSource},
                                               {fogGlsl, skyGlsl, fragmentSource});
    return singleOk && instancedOk;
}

// Normals and uvs are read with the position's index, so both must be at least as long as
// positions. instanceMatrices_ must already exist.
void MeshPass::upload(GpuMesh& gpu, const media::MeshData& mesh) {
    // Interleaved position, normal, uv.
    std::vector<float> interleaved;
    // Eight floats per vertex: 3 for position, 3 for normal, 2 for uv. A mesh of 24 vertices takes
    // 192 floats.
    interleaved.reserve(mesh.positions.size() * 8);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        interleaved.insert(interleaved.end(),
                           {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, mesh.normals[i].x,
                            mesh.normals[i].y, mesh.normals[i].z, mesh.uvs[i].x, mesh.uvs[i].y});
    }
    gpu.vertexArray = makeGlVertexArray();
    gpu.vertices = makeGlBuffer();
    gpu.indices = makeGlBuffer();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // Bound first, so that the attribute setup and the index buffer below are recorded in this
    // mesh's vertex array.
    glBindVertexArray(gpu.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // With 4-byte floats a vertex is 32 bytes, the normal starts at byte 12 and the uv at byte 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(positionSlot);
    glVertexAttribPointer(positionSlot, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(normalSlot);
    glVertexAttribPointer(normalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(uvSlot);
    glVertexAttribPointer(uvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // Every mesh reads its instance matrices from the one shared buffer, refilled per batch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceMatrices_.id());
    // A mat4 attribute fills four consecutive slots, here 3 to 6, whose columns start at bytes 0,
    // 16, 32 and 48 of each matrix.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(instanceSlot + column);
        glVertexAttribPointer(instanceSlot + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
        // Divisor 1 moves on to the next matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(instanceSlot + column, 1);
    }
    // The index buffer binding belongs to the vertex array, so it has to be made before the vertex
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void MeshPass::draw(const PassContext& context) {
    const FrameDesc& frame = context.frame;
    // Leaves before any OpenGL state is touched.
    if (frame.meshes.empty() && frame.batches.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Builtin meshes wind clockwise seen from the front (left-handed, see BuiltinMesh.h).
    glFrontFace(GL_CW);

    if (single_.isValid() && !frame.meshes.empty()) {
        single_.use();
        setSceneUniforms(single_, context);
        for (const MeshDraw& draw : frame.meshes) {
            const GpuMesh& gpu = meshes_[static_cast<size_t>(draw.mesh)];
            single_.set("model", draw.model);
            single_.set("colour", draw.colour);
            single_.set("emission", draw.emission);
            glBindVertexArray(gpu.vertexArray.id());
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    if (instanced_.isValid() && !frame.batches.empty()) {
        instanced_.use();
        setSceneUniforms(instanced_, context);
        // Binding once is enough for all batches, because binding a vertex array does not change
        // GL_ARRAY_BUFFER.
        glBindBuffer(GL_ARRAY_BUFFER, instanceMatrices_.id());
        for (const InstancedBatch& batch : frame.batches) {
            if (batch.models.empty()) continue;
            const GpuMesh& gpu = meshes_[static_cast<size_t>(batch.mesh)];
            // Orphan the old storage so the driver need not wait for the previous batch.
            const auto bytes = static_cast<GLsizeiptr>(batch.models.size() * sizeof(glm::mat4));
            // New storage keeps the buffer's id, so the pointers recorded by upload() stay valid
            // whatever the batch size. 100 instances take 6400 bytes.
            glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch.models.data());
            instanced_.set("colour", batch.colour);
            instanced_.set("emission", batch.emission);
            glBindVertexArray(gpu.vertexArray.id());
            glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(batch.models.size()));
        }
    }
    // Culling goes off and the winding returns to OpenGL's default, so the clockwise rule does not
    // leak into later drawing.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

}  // namespace engine::render
