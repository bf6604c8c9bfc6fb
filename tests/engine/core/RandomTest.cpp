/*
 * Checks that the random draws under looks are kept apart from the main sequence, while both
 * follow from the same seed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

namespace random = engine::random;

// Takes the next count numbers, moving the main sequence on by as many.
std::vector<uint32_t> playDraws(int count) {
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(random::next());
    return draws;
}

// Effects added to content must never change how a seeded run plays.
TEST(Random, DrawsForLooksLeaveThePlaysSequenceAlone) {
    random::seed(42);
    const std::vector<uint32_t> alone = playDraws(16);

    random::seed(42);
    std::vector<uint32_t> interleaved;
    // Two looks draws come before each main one, so a shared state would show at the first number.
    for (int i = 0; i < 16; ++i) {
        random::looks::insideUnitSphere();
        random::looks::range(0.0f, 6.0f);
        interleaved.push_back(random::next());
    }
    EXPECT_EQ(alone, interleaved);
}

TEST(Random, LooksRepeatWithTheSeed) {
    random::seed(7);
    const float first = random::looks::value();
    random::seed(7);
    EXPECT_EQ(first, random::looks::value());
    random::seed(8);
    EXPECT_NE(first, random::looks::value());
    // A point in the unit sphere has a squared length of at most 1, so no root is needed.
    const glm::vec3 p = random::looks::insideUnitSphere();
    EXPECT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
}

}  // namespace
