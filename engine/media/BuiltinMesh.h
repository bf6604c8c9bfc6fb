#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine::media {

// The shapes every scene can use without a mesh file ("builtin:box" in scene data).
enum class BuiltinMeshKind { Box, Sphere, Cylinder, Cone, Quad, Plane, Capsule, Wing, Hull, Splat };

inline constexpr BuiltinMeshKind allBuiltinMeshKinds[] = {
    BuiltinMeshKind::Box,  BuiltinMeshKind::Sphere, BuiltinMeshKind::Cylinder, BuiltinMeshKind::Cone,
    BuiltinMeshKind::Quad, BuiltinMeshKind::Plane,  BuiltinMeshKind::Capsule,  BuiltinMeshKind::Wing,
    BuiltinMeshKind::Hull, BuiltinMeshKind::Splat};

// Triangle meshes on the CPU. Front faces wind clockwise when seen from the front
// (left-handed, +Z forward), so cross(b - a, c - a) points along the outward normal.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

// Builds a unit-sized, centred shape: box 1x1x1; sphere diameter 1; cylinder and capsule
// height 2 and diameter 1 along Y; cone height 1, base diameter 1, apex up; plane 10x10 on XZ
// facing +Y; quad 1x1 on XY facing -Z (towards a camera looking along +Z).
// Shapes for recognisable models, in the same unit box: a wing spans X, tapering and sweeping
// back from a root chord along Z to a tip of two fifths of it, its section a smooth lens that
// thins toward the tip (scale Y down for a real wing; turned on its side it is a fin); a hull
// runs along Z from a flat transom at -Z to a pointed bow at +Z, round-bilged below a flat
// deck at the top, the keel rising toward the bow; a splat is a ragged flat star 1 across on
// XY facing -Z, for marks such as bullet holes.
MeshData createBuiltinMesh(BuiltinMeshKind kind);

// The shared, built-once mesh of a shape.
const MeshData& builtinMesh(BuiltinMeshKind kind);

// Finds a shape by name, with or without the "builtin:" prefix ("box", "builtin:sphere").
// An unknown name logs a warning and gives the box, so the object still shows.
BuiltinMeshKind builtinMeshKindFromName(std::string_view name);

// The scene-data name of a shape ("box").
std::string_view builtinMeshName(BuiltinMeshKind kind);

}  // namespace engine::media
