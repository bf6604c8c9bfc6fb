/*
 * Builds the vertex and index data of seven simple shapes from flat patches, profiles swept around
 * the Y axis, and discs. Each of these helpers appends to the mesh it is given and offsets its
 * indices by the vertices already there, so a shape can combine several. Triangles run
 * counter-clockwise seen from the side their normals point to. createBuiltinMesh() picks the shape
 * and adds its bounds, while builtinMesh() keeps one shared copy of each kind.
 */
#include "engine/media/BuiltinMesh.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"

namespace engine::media {
namespace {

constexpr float pi = 3.14159265358979f;
constexpr int roundSegments = 32;
constexpr std::string_view builtinPrefix = "builtin:";

// A flat rectangle split into divisions x divisions cells, with uv running along right and up.
void addPatch(MeshData& mesh, glm::vec3 centre, glm::vec3 halfRight, glm::vec3 halfUp, glm::vec3 normal,
              int divisions) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int row = 0; row <= divisions; ++row) {
        for (int col = 0; col <= divisions; ++col) {
            const glm::vec2 uv(static_cast<float>(col) / static_cast<float>(divisions),
                               static_cast<float>(row) / static_cast<float>(divisions));
            // Maps uv from 0..1 to -1..1 so the half vectors reach both edges: with 10 divisions,
            // column 3 has uv.x 0.3 and lies at centre - 0.4 * halfRight.
            mesh.positions.push_back(centre + halfRight * (uv.x * 2.0f - 1.0f) +
                                     halfUp * (uv.y * 2.0f - 1.0f));
            mesh.normals.push_back(normal);
            mesh.uvs.push_back(uv);
        }
    }
    // right x up may point either way along the normal; the order of each triangle follows it.
    const bool flip = glm::dot(glm::cross(halfRight, halfUp), normal) < 0.0f;
    const auto stride = static_cast<std::uint32_t>(divisions + 1);
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(divisions); ++row) {
        for (std::uint32_t col = 0; col < static_cast<std::uint32_t>(divisions); ++col) {
            const std::uint32_t a = first + row * stride + col;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride;
            const std::uint32_t d = c + 1;
            if (flip) {
                mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
            } else {
                mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
            }
        }
    }
}

// One ring of a surface of revolution around Y: its radius, height and the normal's
// (outward, up) components.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

// Sweeps a profile (bottom to top) around the Y axis.
void addRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const float bottom = profile.front().y;
    // Divides the v coordinate below, so a profile needs at least two rings and its ends must
    // differ in height; a flat one would divide by zero.
    const float height = profile.back().y - bottom;
    for (const ProfilePoint& p : profile) {
        // The last column repeats the first one's positions with u = 1 instead of 0; sharing those
        // vertices would squeeze the whole texture backwards into the last segment.
        for (int seg = 0; seg <= roundSegments; ++seg) {
            const float u = static_cast<float>(seg) / roundSegments;
            const float angle = u * 2.0f * pi;
            const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
            mesh.positions.push_back(out * p.radius + glm::vec3(0.0f, p.y, 0.0f));
            mesh.normals.push_back(glm::normalize(out * p.normalOut + glm::vec3(0.0f, p.normalUp, 0.0f)));
            mesh.uvs.emplace_back(u, (p.y - bottom) / height);
        }
    }
    const std::uint32_t stride = roundSegments + 1;
    for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (std::uint32_t seg = 0; seg < roundSegments; ++seg) {
            const std::uint32_t a = first + ring * stride + seg;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride;
            const std::uint32_t d = c + 1;
            // A ring of radius zero is a pole: one of the two triangles would have no area.
            if (profile[ring].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, b});
            if (profile[ring + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {b, c, d});
        }
    }
}

// A flat disc at height y facing up (+Y) or down.
void addDisc(MeshData& mesh, float radius, float y, bool facingUp) {
    // The disc gets its own rim vertices even where it meets a side, because the normals differ
    // there and shared ones would smear the shading across the edge.
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    mesh.positions.emplace_back(0.0f, y, 0.0f);
    mesh.normals.push_back(normal);
    mesh.uvs.emplace_back(0.5f, 0.5f);
    for (int seg = 0; seg <= roundSegments; ++seg) {
        const float angle = static_cast<float>(seg) / roundSegments * 2.0f * pi;
        const float x = std::cos(angle);
        const float z = std::sin(angle);
        mesh.positions.emplace_back(x * radius, y, z * radius);
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(0.5f + x * 0.5f, 0.5f + z * 0.5f);
    }
    for (std::uint32_t seg = 0; seg < roundSegments; ++seg) {
        const std::uint32_t a = centre + 1 + seg;
        if (facingUp) {
            // A growing angle turns from +X to +Z, which is clockwise seen from above, so the
            // upward disc takes its rim vertices in reverse.
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        }
    }
}

// Adds the rings of a half sphere of the given radius around centreY, from its pole to its equator.
void appendHemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, bool upper) {
    // A quarter turn gets a quarter of the segments, so rings are spaced like the columns, 360 /
    // 32 = 11.25 degrees apart: 8 steps, 9 rings.
    constexpr int rings = roundSegments / 4;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / rings;
        // Lower half: from the bottom pole (angle -90) up to the equator; upper: equator to top pole.
        const float angle = upper ? t * pi * 0.5f : (t - 1.0f) * pi * 0.5f;
        const float out = std::cos(angle);
        const float up = std::sin(angle);
        // The pole's radius is set to an exact 0 because the cosine of a rounded 90 degrees may
        // come out slightly off, and addRevolution() tests radius > 0 to leave out triangles
        // without area.
        profile.push_back({i == (upper ? rings : 0) ? 0.0f : radius * out, centreY + radius * up, out, up});
    }
}

// Six separate patches give 24 vertices instead of 8, since each corner needs a different normal
// for each of its three faces.
MeshData createBox() {
    MeshData mesh;
    const glm::vec3 x(0.5f, 0.0f, 0.0f), y(0.0f, 0.5f, 0.0f), z(0.0f, 0.0f, 0.5f);
    addPatch(mesh, x, -z, y, {1, 0, 0}, 1);
    addPatch(mesh, -x, z, y, {-1, 0, 0}, 1);
    addPatch(mesh, y, x, -z, {0, 1, 0}, 1);
    addPatch(mesh, -y, x, z, {0, -1, 0}, 1);
    // On the two Z faces right x up points inwards (-x cross y is -z here), so addPatch() flips
    // their triangles; the other four keep the plain order.
    addPatch(mesh, z, -x, y, {0, 0, 1}, 1);
    addPatch(mesh, -z, x, y, {0, 0, -1}, 1);
    return mesh;
}

MeshData createSphere() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    appendHemisphere(profile, 0.5f, 0.0f, false);
    profile.pop_back();  // the upper half starts on the same equator
    appendHemisphere(profile, 0.5f, 0.0f, true);
    addRevolution(mesh, profile);
    return mesh;
}

MeshData createCylinder() {
    MeshData mesh;
    addRevolution(mesh, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
    addDisc(mesh, 0.5f, 1.0f, true);
    addDisc(mesh, 0.5f, -1.0f, false);
    return mesh;
}

MeshData createCone() {
    MeshData mesh;
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The tip is a ring of 33 vertices at one point, so each column keeps its own side normal
    // there; slope is about (0.894, 0.447).
    addRevolution(mesh, {{0.5f, -0.5f, slope.x, slope.y}, {0.0f, 0.5f, slope.x, slope.y}});
    addDisc(mesh, 0.5f, -0.5f, false);
    return mesh;
}

MeshData createCapsule() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    appendHemisphere(profile, 0.5f, -0.5f, false);
    // Both equators stay here: they sit at y -0.5 and 0.5, and the band addRevolution() makes
    // between them is the capsule's straight side, for a total height of 2.
    appendHemisphere(profile, 0.5f, 0.5f, true);
    addRevolution(mesh, profile);
    return mesh;
}

MeshData createQuad() {
    MeshData mesh;
    addPatch(mesh, glm::vec3(0.0f), {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}, 1);
    return mesh;
}

MeshData createPlane() {
    MeshData mesh;
    addPatch(mesh, glm::vec3(0.0f), {5.0f, 0, 0}, {0, 0, 5.0f}, {0, 1, 0}, 10);
    return mesh;
}

void computeBounds(MeshData& mesh) {
    if (mesh.positions.empty()) return;
    // Starts from a vertex rather than from zero, which would pull the origin into bounds that do
    // not contain it.
    mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
    for (const glm::vec3& p : mesh.positions) {
        mesh.boundsMin = glm::min(mesh.boundsMin, p);
        mesh.boundsMax = glm::max(mesh.boundsMax, p);
    }
}

}  // namespace

MeshData createBuiltinMesh(BuiltinMeshKind kind) {
    MeshData mesh;
    switch (kind) {
        case BuiltinMeshKind::Box: mesh = createBox(); break;
        case BuiltinMeshKind::Sphere: mesh = createSphere(); break;
        case BuiltinMeshKind::Cylinder: mesh = createCylinder(); break;
        case BuiltinMeshKind::Cone: mesh = createCone(); break;
        case BuiltinMeshKind::Quad: mesh = createQuad(); break;
        case BuiltinMeshKind::Plane: mesh = createPlane(); break;
        case BuiltinMeshKind::Capsule: mesh = createCapsule(); break;
    }
    computeBounds(mesh);
    return mesh;
}

const MeshData& builtinMesh(BuiltinMeshKind kind) {
    // All kinds are built together on the first call, once even if several threads arrive at the
    // same time. The kind's value is the index, so the kinds must number from 0 without gaps.
    static const auto meshes = [] {
        std::array<MeshData, std::size(allBuiltinMeshKinds)> built;
        for (BuiltinMeshKind k : allBuiltinMeshKinds) built[static_cast<size_t>(k)] = createBuiltinMesh(k);
        return built;
    }();
    return meshes[static_cast<size_t>(kind)];
}

BuiltinMeshKind builtinMeshKindFromName(std::string_view name) {
    std::string_view bare = name;
    // The prefix is optional and the match is exact: "builtin:cone" and "cone" both give Cone,
    // while "Cone" is unknown and falls back to the box with a warning.
    if (bare.starts_with(builtinPrefix)) bare.remove_prefix(builtinPrefix.size());
    for (BuiltinMeshKind k : allBuiltinMeshKinds) {
        if (builtinMeshName(k) == bare) return k;
    }
    log::warning("Unknown builtin mesh \"" + std::string(name) +
                 "\": use box, sphere, cylinder, cone, quad, plane or capsule; showing a box instead");
    return BuiltinMeshKind::Box;
}

std::string_view builtinMeshName(BuiltinMeshKind kind) {
    switch (kind) {
        case BuiltinMeshKind::Box: return "box";
        case BuiltinMeshKind::Sphere: return "sphere";
        case BuiltinMeshKind::Cylinder: return "cylinder";
        case BuiltinMeshKind::Cone: return "cone";
        case BuiltinMeshKind::Quad: return "quad";
        case BuiltinMeshKind::Plane: return "plane";
        case BuiltinMeshKind::Capsule: return "capsule";
    }
    // Reached only by a value outside the listed kinds; it agrees with the box fallback for
    // unknown names.
    return "box";
}

}  // namespace engine::media
