/*
 * Checks the geometry of the built-in meshes and the lookup of their kinds by name. One
 * table-driven test holds the listed shapes to common rules: exact bounds, matching array sizes,
 * indices in range, outward winding and unit normals. Further tests look at what those rules
 * cannot tell apart, such as the wing's taper and the hull's pointed bow. The name test works
 * through the log, because an unknown name still yields a usable kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/BuiltinMesh.h"

namespace engine::media {
namespace {

struct ExpectedBounds {
    BuiltinMeshKind kind;
    glm::vec3 min;
    glm::vec3 max;
};

TEST(BuiltinMesh, EveryShapeHasItsUnitBoundsAndValidTriangles) {
    const ExpectedBounds cases[] = {
        {BuiltinMeshKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {BuiltinMeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {BuiltinMeshKind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {BuiltinMeshKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {BuiltinMeshKind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
        {BuiltinMeshKind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {BuiltinMeshKind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {BuiltinMeshKind::Wing, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {BuiltinMeshKind::Hull, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {BuiltinMeshKind::Splat, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const ExpectedBounds& c : cases) {
        const MeshData& mesh = builtinMesh(c.kind);
        const std::string name(builtinMeshName(c.kind));
        SCOPED_TRACE(name);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh.boundsMin[axis], c.min[axis], 1e-4f);
            EXPECT_NEAR(mesh.boundsMax[axis], c.max[axis], 1e-4f);
        }
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        // An empty index list would pass the remainder check and the triangle loop without testing
        // anything, so it is ruled out first.
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The triangle loop below indexes positions and normals without a check of its own, so a
        // bad index has to end the test here.
        for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());

        // Clockwise from the front: each triangle's cross product leans the way its normals point,
        // which is what face culling of the renderer relies on.
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const glm::vec3 a = mesh.positions[mesh.indices[t]];
            const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
            const glm::vec3 cc = mesh.positions[mesh.indices[t + 2]];
            // With a at the origin, b at (0, 1, 0) and cc at (1, 0, 0) this gives (0, 0, -1), the
            // normal of the Quad. Its length is twice the triangle's area, so a near-zero length
            // means a collapsed triangle.
            const glm::vec3 facing = glm::cross(b - a, cc - a);
            ASSERT_GT(glm::length(facing), 1e-8f) << "triangle " << t / 3 << " has no area";
            // The sum is left unnormalised because only the sign of the dot product counts.
            const glm::vec3 normal = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                                     mesh.normals[mesh.indices[t + 2]];
            ASSERT_GT(glm::dot(facing, normal), 0.0f) << "triangle " << t / 3 << " faces inwards";
        }
        for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    }
}

// A face turned towards a camera that looks along +Z has its normal along -Z. The Plane lies flat
// instead and faces up.
TEST(BuiltinMesh, QuadFacesACameraLookingAlongZ) {
    for (const glm::vec3& n : builtinMesh(BuiltinMeshKind::Quad).normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    for (const glm::vec3& n : builtinMesh(BuiltinMeshKind::Plane).normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
}

TEST(BuiltinMesh, ModelShapesHaveTheirSilhouettes) {
    // The wing tapers: its tip chord is two fifths of the root's and swept back.
    const MeshData& wing = builtinMesh(BuiltinMeshKind::Wing);
    // The start values lie beyond the wing's z range of -0.5 to 0.5, so the first matching vertex
    // replaces them. If none matched, front minus back would be -2 and the chord checks would
    // fail.
    float rootFront = -1, rootBack = 1, tipFront = -1, tipBack = 1;
    for (const glm::vec3& p : wing.positions) {
        if (std::abs(p.x) < 1e-4f) rootFront = std::max(rootFront, p.z), rootBack = std::min(rootBack, p.z);
        // Taking the absolute x folds both wing tips into one measurement.
        if (std::abs(p.x) > 0.5f - 1e-4f)
            tipFront = std::max(tipFront, p.z), tipBack = std::min(tipBack, p.z);
    }
    EXPECT_NEAR(rootFront - rootBack, 1.0f, 1e-3f);
    EXPECT_NEAR(tipFront - tipBack, 0.4f, 1e-3f);
    EXPECT_LT(tipFront, rootFront) << "swept back";

    // The hull is full beam aft and comes to a point at the bow.
    const MeshData& hull = builtinMesh(BuiltinMeshKind::Hull);
    float bowBeam = 0, sternBeam = 0;
    for (const glm::vec3& p : hull.positions) {
        if (p.z > 0.5f - 1e-4f) bowBeam = std::max(bowBeam, std::abs(p.x));
        if (p.z < -0.5f + 1e-4f) sternBeam = std::max(sternBeam, std::abs(p.x));
    }
    EXPECT_NEAR(sternBeam, 0.5f, 1e-4f);
    EXPECT_NEAR(bowBeam, 0.0f, 1e-4f);

    // Smooth shading: the wing's and the hull's curved faces share normals that vary smoothly,
    // unlike the box's six.
    for (const MeshData* curved : {&wing, &hull}) {
        // A normal counts as distinct when no earlier one lies within 1e-3 of it. Flat shading
        // would give one normal per face direction, so more than 40 shows that the surface is
        // really curved.
        std::size_t distinct = 0;
        for (std::size_t i = 0; i < curved->normals.size(); ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j)
                seen = glm::length(curved->normals[i] - curved->normals[j]) < 1e-3f;
            distinct += seen ? 0 : 1;
        }
        EXPECT_GT(distinct, 40u);
    }
}

TEST(BuiltinMesh, NamesResolveWithOrWithoutPrefixAndUnknownOnesWarn) {
    log::Capture capture;
    EXPECT_EQ(builtinMeshKindFromName("sphere"), BuiltinMeshKind::Sphere);
    EXPECT_EQ(builtinMeshKindFromName("builtin:capsule"), BuiltinMeshKind::Capsule);
    EXPECT_TRUE(capture.lines().empty());

    // An unknown name falls back to Box, and the warning quotes it as it was passed, prefix
    // included.
    EXPECT_EQ(builtinMeshKindFromName("builtin:teapot"), BuiltinMeshKind::Box);
    EXPECT_TRUE(capture.contains(log::Level::Warning, "builtin:teapot"));
    EXPECT_EQ(builtinMeshKindFromName(""), BuiltinMeshKind::Box);
    // One line is for the teapot and one for the empty name, so an empty name warns too.
    EXPECT_EQ(capture.lines().size(), 2u);
}

}  // namespace
}  // namespace engine::media
