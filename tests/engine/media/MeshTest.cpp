/*
 * Checks the meshes objects show: the world bounds of a renderer, the fallback for unknown mesh
 * names, and instanced batches handed over for a single frame. A renderer takes its shape from the
 * mesh filter on the same object and its pose from the transform. Batches are read per world, and
 * whoever wants them drawn must submit them again each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/media/Graphics.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Registration.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::MeshFilter;
using engine::MeshRenderer;
using engine::media::BuiltinMeshKind;

struct MeshTest : ::testing::Test {
    void SetUp() override { engine::media::registerComponents(engine::ComponentRegistry::global()); }
    engine::test::TestWorld tw;
};

TEST_F(MeshTest, RendererBoundsFollowScaleRotationAndPosition) {
    struct Case {
        const char* what;
        const char* mesh;
        glm::vec3 position, euler, scale;
        glm::vec3 center, extents;
    };
    // A unit box rolled by 45 degrees reaches half its diagonal along x and y, about 0.707, while
    // z keeps 0.5.
    const float diagonal = std::sqrt(2.0f) * 0.5f;
    // Extents are half sizes. The stretched box has 1, 0.5, 0.5 before its turn, and 90 degrees
    // about y swaps x and z to give 0.5, 0.5, 1. The cylinder has a half height of 1, which the
    // scale of 3 makes 3.
    const Case cases[] = {
        {"plain unit box", "builtin:box", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"stretched along x, turned to face x",
         "builtin:box",
         {5, 0, 0},
         {0, 90, 0},
         {2, 1, 1},
         {5, 0, 0},
         {0.5f, 0.5f, 1.0f}},
        {"rolled 45 degrees",
         "builtin:box",
         {0, 1, 0},
         {0, 0, 45},
         {1, 1, 1},
         {0, 1, 0},
         {diagonal, diagonal, 0.5f}},
        {"cylinder is 2 tall",
         "builtin:cylinder",
         {0, 0, 0},
         {0, 0, 0},
         {1, 3, 1},
         {0, 0, 0},
         {0.5f, 3.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& object = tw.create(c.what);
        object.add<MeshFilter>().mesh.name = c.mesh;
        // The renderer is added before the transform is set, so its bounds must come from the
        // current pose and not from the one it was made with.
        const MeshRenderer& renderer = object.add<MeshRenderer>();
        object.transform().setPosition(c.position);
        object.transform().setEulerAngles(c.euler);
        object.transform().setLocalScale(c.scale);
        const engine::Bounds bounds = renderer.bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.center[axis], c.center[axis], 1e-4f) << c.what << ", axis " << axis;
            EXPECT_NEAR(bounds.extents[axis], c.extents[axis], 1e-4f) << c.what << ", axis " << axis;
        }
    }
}

TEST_F(MeshTest, UnknownMeshWarnsOnceAndShowsABox) {
    MeshFilter& filter = tw.create("Odd").add<MeshFilter>();
    filter.mesh.name = "builtin:teapot";
    EXPECT_EQ(filter.meshKind(), BuiltinMeshKind::Box);
    EXPECT_EQ(filter.meshKind(), BuiltinMeshKind::Box);
    // The kind is asked for twice above but the warning is logged once, so a lookup repeated each
    // frame does not flood the log.
    EXPECT_EQ(tw.log().count("unknown mesh \"builtin:teapot\""), 1u);
    filter.mesh.name = "sphere";
    EXPECT_EQ(filter.meshKind(), BuiltinMeshKind::Sphere);
}

// Draws one batch of bullets every frame, as a weapon's flying shells would.
class ShellDrawer : public engine::Component {
public:
    void onUpdate() override {
        const std::vector<glm::mat4> shells(3, glm::mat4(1.0f));
        engine::Graphics::drawMeshInstanced(engine::MeshRef{{"builtin:capsule"}}, shells, {1, 0.8f, 0.2f, 1});
    }
};

TEST_F(MeshTest, InstancedBatchesLastOneFrame) {
    engine::SceneObject& drawer = tw.create("Shells");
    drawer.add<ShellDrawer>();
    // Two frames submit two batches in all; finding one proves that the first frame's was dropped.
    tw.step(2);
    const std::vector<engine::InstancedBatch>& batches = engine::Graphics::instancedBatches(tw.world());
    ASSERT_EQ(batches.size(), 1u) << "each frame starts without the last frame's batches";
    EXPECT_EQ(batches[0].mesh, BuiltinMeshKind::Capsule);
    EXPECT_EQ(batches[0].matrices.size(), 3u);

    // Nothing is submitted in the next frame, yet the old batch must still be cleared.
    drawer.setActive(false);
    tw.step();
    EXPECT_TRUE(engine::Graphics::instancedBatches(tw.world()).empty());
}

}  // namespace
