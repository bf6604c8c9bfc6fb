#include "engine/media/BuiltinMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <utility>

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

// A grid of points (rows x cols) joined into triangles that face away from `inside(row)`, with
// each point's normal the average of the faces round it, so curved surfaces shade smoothly.
// `wrapCols` joins the last column to the first.
void addSmoothGrid(MeshData& mesh, const std::vector<std::vector<glm::vec3>>& grid,
                   const std::vector<glm::vec3>& inside, bool wrapCols) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const std::size_t rows = grid.size();
    const std::size_t cols = grid.front().size();
    std::vector<glm::vec3> normals(rows * cols, glm::vec3(0.0f));
    std::vector<std::uint32_t> triangles;
    auto at = [&](std::size_t row, std::size_t col) { return row * cols + (col % cols); };
    auto add = [&](std::size_t a, std::size_t b, std::size_t c, const glm::vec3& centre) {
        const glm::vec3 pa = grid[a / cols][a % cols], pb = grid[b / cols][b % cols],
                        pc = grid[c / cols][c % cols];
        glm::vec3 facing = glm::cross(pb - pa, pc - pa);
        if (glm::length(facing) < 1e-9f) return;  // a pointed end folds a cell into a line
        if (glm::dot(facing, (pa + pb + pc) / 3.0f - centre) < 0.0f) {
            std::swap(b, c);
            facing = -facing;
        }
        triangles.insert(triangles.end(),
                         {first + static_cast<std::uint32_t>(a), first + static_cast<std::uint32_t>(b),
                          first + static_cast<std::uint32_t>(c)});
        for (std::size_t v : {a, b, c}) normals[v] += facing;
    };
    const std::size_t colCells = wrapCols ? cols : cols - 1;
    for (std::size_t row = 0; row + 1 < rows; ++row) {
        const glm::vec3 centre = (inside[row] + inside[row + 1]) * 0.5f;
        for (std::size_t col = 0; col < colCells; ++col) {
            add(at(row, col), at(row, col + 1), at(row + 1, col), centre);
            add(at(row, col + 1), at(row + 1, col + 1), at(row + 1, col), centre);
        }
    }
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t col = 0; col < cols; ++col) {
            mesh.positions.push_back(grid[row][col]);
            const glm::vec3 n = normals[at(row, col)];
            mesh.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0));
            mesh.uvs.emplace_back(static_cast<float>(col) / static_cast<float>(cols - 1),
                                  static_cast<float>(row) / static_cast<float>(rows - 1));
        }
    }
    mesh.indices.insert(mesh.indices.end(), triangles.begin(), triangles.end());
}

// A flat fan from a centre to a closed outline, facing along `normal`.
void addFlatFan(MeshData& mesh, const glm::vec3& centre, const std::vector<glm::vec3>& outline,
                const glm::vec3& normal) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.push_back(centre);
    for (const glm::vec3& p : outline) mesh.positions.push_back(p);
    for (std::size_t i = 0; i <= outline.size(); ++i) {
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(0.5f, 0.5f);
    }
    const auto count = static_cast<std::uint32_t>(outline.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t b = first + 1 + i;
        std::uint32_t c = first + 1 + (i + 1) % count;
        const glm::vec3 facing = glm::cross(mesh.positions[b] - centre, mesh.positions[c] - centre);
        if (glm::length(facing) < 1e-9f) continue;
        if (glm::dot(facing, normal) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {first, b, c});
    }
}

MeshData createWing() {
    MeshData mesh;
    constexpr int spanSteps = 8;
    constexpr int chordSteps = 12;  // points round the section, leading edge to trailing and back
    std::vector<std::vector<glm::vec3>> grid;
    std::vector<glm::vec3> inside;
    for (int i = 0; i <= spanSteps; ++i) {
        const float x = -0.5f + static_cast<float>(i) / spanSteps;
        const float out = std::abs(x) * 2.0f;  // 0 at the root, 1 at the tips
        const float chord = 1.0f - 0.6f * out;
        const float leading = 0.5f - 0.35f * out;
        const float thickness = 0.5f * (1.0f - 0.5f * out);
        std::vector<glm::vec3> section;
        for (int j = 0; j < chordSteps; ++j) {
            // Round the lens: the angle walks the upper side from the leading edge, then the lower.
            const float angle = static_cast<float>(j) / chordSteps * 2.0f * pi;
            const float along = 0.5f - 0.5f * std::cos(angle);  // 0 at the leading edge, 1 at the trailing
            const float z = leading - chord * along;
            // Thickest a third of the way back, as a wing is.
            const float bulge = std::sin(pi * std::pow(along, 0.75f));
            const float y = (angle < pi ? 1.0f : -1.0f) * thickness * bulge;
            section.emplace_back(x, y, z);
        }
        grid.push_back(section);
        inside.emplace_back(x, 0.0f, leading - chord * 0.5f);
    }
    // The lens's sampled top falls a little short of its formula's; bring it to the unit box.
    float top = 0.0f;
    for (const auto& section : grid) {
        for (const glm::vec3& p : section) top = std::max(top, std::abs(p.y));
    }
    for (auto& section : grid) {
        for (glm::vec3& p : section) p.y *= 0.5f / top;
    }
    addSmoothGrid(mesh, grid, inside, true);
    // The tips are closed by flat caps.
    for (int tip : {0, spanSteps}) {
        const float x = grid[static_cast<std::size_t>(tip)].front().x;
        addFlatFan(mesh, inside[static_cast<std::size_t>(tip)], grid[static_cast<std::size_t>(tip)],
                   {x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f});
    }
    return mesh;
}

MeshData createHull() {
    MeshData mesh;
    constexpr int lengthSteps = 12;
    constexpr int sideSteps = 10;  // from the port deck edge down round the bilge to the starboard one
    std::vector<std::vector<glm::vec3>> grid;
    std::vector<glm::vec3> inside;
    for (int i = 0; i <= lengthSteps; ++i) {
        const float z = -0.5f + static_cast<float>(i) / lengthSteps;
        // Full beam aft of the forward third, narrowing in a curve to a point at the bow.
        const float forward = std::max(0.0f, (z - 0.1f) / 0.4f);
        const float beam = 0.5f * std::sqrt(std::max(0.0f, 1.0f - forward * forward));
        // The keel sweeps up toward the bow.
        const float keel = -0.5f + 0.55f * forward * forward;
        std::vector<glm::vec3> section;
        for (int j = 0; j <= sideSteps; ++j) {
            const float angle = pi * static_cast<float>(j) / sideSteps;  // 0 port edge, pi starboard
            const float x = -beam * std::cos(angle);
            // A rounded bilge: nearly flat sides meeting a shallow V bottom.
            const float down = std::pow(std::max(0.0f, std::sin(angle)), 0.6f);
            section.emplace_back(x, 0.5f + (keel - 0.5f) * down, z);
        }
        grid.push_back(section);
        inside.emplace_back(0.0f, (0.5f + keel) * 0.5f, z);
    }
    addSmoothGrid(mesh, grid, inside, false);
    // A flat deck on top and a flat transom at the stern.
    std::vector<glm::vec3> deck;
    for (int i = 0; i <= lengthSteps; ++i) deck.push_back(grid[static_cast<std::size_t>(i)].front());
    for (int i = lengthSteps; i >= 0; --i) deck.push_back(grid[static_cast<std::size_t>(i)].back());
    addFlatFan(mesh, {0.0f, 0.5f, -0.05f}, deck, {0, 1, 0});
    addFlatFan(mesh, inside.front(), grid.front(), {0, 0, -1});
    return mesh;
}

MeshData createSplat() {
    MeshData mesh;
    // Fixed jags, so every mark has the same ragged edge; the game turns each one differently.
    constexpr float jags[] = {1.0f, 0.62f, 0.86f, 0.7f,  1.0f, 0.58f, 0.8f,  0.66f,
                              1.0f, 0.6f,  0.84f, 0.74f, 1.0f, 0.64f, 0.78f, 0.68f};
    std::vector<glm::vec3> outline;
    for (std::size_t i = 0; i < std::size(jags); ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(std::size(jags)) * 2.0f * pi;
        outline.emplace_back(0.5f * jags[i] * std::cos(angle), 0.5f * jags[i] * std::sin(angle), 0.0f);
    }
    addFlatFan(mesh, glm::vec3(0.0f), outline, {0, 0, -1});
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
        case BuiltinMeshKind::Wing: mesh = createWing(); break;
        case BuiltinMeshKind::Hull: mesh = createHull(); break;
        case BuiltinMeshKind::Splat: mesh = createSplat(); break;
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
    if (bare.starts_with(builtinPrefix)) bare.remove_prefix(builtinPrefix.size());
    for (BuiltinMeshKind k : allBuiltinMeshKinds) {
        if (builtinMeshName(k) == bare) return k;
    }
    log::warning("Unknown builtin mesh \"" + std::string(name) +
                 "\": use box, sphere, cylinder, cone, quad, plane, capsule, wing, hull or splat; showing a "
                 "box instead");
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
        case BuiltinMeshKind::Wing: return "wing";
        case BuiltinMeshKind::Hull: return "hull";
        case BuiltinMeshKind::Splat: return "splat";
    }
    return "box";
}

}  // namespace engine::media
