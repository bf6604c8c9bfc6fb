/*
 * Checks how smoke close to the camera loses opacity, first with nearCameraFade on single
 * particles and then with appendParticleTriangles on a list. The second part reuses three puffs
 * from the first part's table, so the fades proven there predict which puffs leave vertices and
 * how strong their alpha is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/BillboardPass.h"

namespace engine::render {
namespace {

ParticleDesc smoke(glm::vec3 position, float size) {
    ParticleDesc p;
    p.position = position;
    p.size = size;
    p.colour = {0.1f, 0.1f, 0.1f, 0.8f};
    p.blend = ParticleBlend::Alpha;
    return p;
}

// The camera at the origin looking along +Z.
TEST(BillboardPass, SmokeThatWouldCoverTheViewFadesOutAndIsNotDrawn) {
    const CameraMatrices camera;
    struct Case {
        const char* what;
        glm::vec3 position;
        float size;
        float fadeAtLeast, fadeAtMost;
    };
    const Case cases[] = {
        {"far puff", {0, 0, 100}, 8.0f, 1.0f, 1.0f},
        {"a big cloud far off", {0, 0, 100}, 40.0f, 1.0f, 1.0f},
        {"a cloud half filling the view", {0, 0, 20}, 15.0f, 0.05f, 0.95f},
        {"a cloud over the gun", {0, 0, 4}, 8.0f, 0.0f, 0.0f},
        {"a spark right in front", {0, 0, 0.5f}, 0.1f, 1.0f, 1.0f},
        {"behind the camera", {0, 0, -3}, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float fade = nearCameraFade(smoke(c.position, c.size), camera);
        EXPECT_GE(fade, c.fadeAtLeast);
        EXPECT_LE(fade, c.fadeAtMost);
    }

    const std::vector<ParticleDesc> particles{smoke({0, 0, 100}, 8.0f), smoke({0, 0, 20}, 15.0f),
                                              smoke({0, 0, 4}, 8.0f)};
    std::vector<BillboardVertex> out;
    appendParticleTriangles(out, particles, ParticleBlend::Alpha, camera);
    // A drawn particle takes six vertices, two triangles, so the two puffs with a fade above zero
    // make 12. The check is fatal because out[0] and out[6], the first vertices of the two puffs,
    // are read below.
    ASSERT_EQ(out.size(), 12u) << "the cloud over the gun costs no fill";
    EXPECT_FLOAT_EQ(out[0].colour.a, 0.8f) << "the far puff, drawn first, keeps its alpha";
    EXPECT_LT(out[6].colour.a, 0.8f) << "the near cloud is fainter";
    EXPECT_GT(out[6].colour.a, 0.0f);
}

}  // namespace
}  // namespace engine::render
