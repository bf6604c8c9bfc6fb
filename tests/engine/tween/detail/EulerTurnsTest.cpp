#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/core/Math.h"
#include "engine/tween/detail/EulerTurns.h"

namespace engine::tween::detail {
namespace {

bool sameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One tween's steps in order: the kept turns must follow every change of its angles (a new
// loop, a rewind) and still give quatFromEuler's rotation to the bit.
TEST(EulerTurns, MatchesQuatFromEulerToTheBit) {
    struct Step {
        glm::vec3 start;
        glm::vec3 change;
        float eased;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Step steps[] = {
        {{0, 0, 0}, {0, 0, 360}, 0.0f},  // a propeller: z moves
        {{0, 0, 0}, {0, 0, 360}, 0.37f},
        {{0, 0, 360}, {0, 0, 360}, 0.5f},       // its next incremental loop
        {{12.5f, 270, 3}, {0, 0, -720}, 1.0f},  // x and y hold still at odd angles
        {{12.5f, 270, 3}, {45, 0, 0}, 0.25f},   // x moves
        {{57.5f, 270, 3}, {45, 0, 0}, 0.25f},   // its next incremental loop
        {{57.5f, 100, 3}, {45, 0, 0}, 0.25f},   // a still axis starts elsewhere
        {{12.5f, 270, 3}, {0, -90, 0}, -0.1f},  // y moves, eased below 0
        {{1, 2, 3}, {4, 5, 6}, 0.6f},           // all move
        {{1, 2, 3}, {0, 0, 0}, 0.6f},           // none move
        {{-0.0f, 0, 0}, {-0.0f, 0, 90}, 0.3f},  // -0 + -0 stays -0
        {{-0.0f, 0, 0}, {0, 0, 90}, 0.3f},      // -0 + 0 turns +0
        {{-0.0f, 0, 0}, {-0.0f, 0, 90}, -0.3f},
        {{5, 0, 0}, {0, 0, 90}, inf},  // 0 * inf is not 0
        {{5, 0, 0}, {0, 0, 90}, 0.9f},
    };
    EulerTurns turns;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << "start " << s.start.x << "," << s.start.y << "," << s.start.z << " change "
                     << s.change.x << "," << s.change.y << "," << s.change.z << " eased " << s.eased);
        const glm::quat expected = quatFromEuler(s.start + s.change * s.eased);
        const glm::quat got = turns.at(s.start, s.change, s.eased);
        EXPECT_TRUE(sameBits(got, expected))
            << got.w << " " << got.x << " " << got.y << " " << got.z << " vs " << expected.w << " "
            << expected.x << " " << expected.y << " " << expected.z;
    }
}

}  // namespace
}  // namespace engine::tween::detail
