/*
 * Checks the points a line hands out for drawing, and that changing a point which does not exist
 * leaves the line as it was and logs a warning.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/Registration.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LineRenderer;

struct LineRendererTest : ::testing::Test {
    void SetUp() override { engine::media::registerComponents(engine::ComponentRegistry::global()); }
    engine::test::TestWorld tw;
};

TEST_F(LineRendererTest, LocalPointsMoveWithTheObjectAndALoopCloses) {
    tw.buildScene(R"({"objects": [{"name": "Ring", "transform": {"position": [0, 10, 0]}, "components": [
        {"type": "LineRenderer", "useWorldSpace": false, "loop": true,
         "positions": [[0, 0, 0], [1, 0, 0], [1, 0, 1]]}]}]})");
    const LineRenderer* line = tw.world().findFirst<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // The object's position adds 10 to each y, and the loop repeats the first point at the end, so
    // three points come out as four.
    EXPECT_EQ(line->worldPoints(), (std::vector<glm::vec3>{{0, 10, 0}, {1, 10, 0}, {1, 10, 1}, {0, 10, 0}}));
}

TEST_F(LineRendererTest, SettingAPointPastTheEndIsRefused) {
    LineRenderer& line = tw.create("Tracer").add<LineRenderer>();
    line.setPositions({{0, 0, 0}, {0, 0, 5}});
    // Two points have the indices 0 and 1, so 2 is the first one out of range; the line must not
    // grow to fit it.
    line.setPosition(2, {1, 1, 1});
    EXPECT_EQ(line.positionCount(), 2u);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "point 2 does not exist"));
}

}  // namespace
