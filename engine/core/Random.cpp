/*
 * Draws random numbers from two separate PCG32 generators, one for the functions of engine::random
 * and one for those in looks, so that drawing from one does not shift the sequence of the other.
 * seed() sets both from a single value; before that, each starts from fixed constants and repeats
 * the same sequence in each run.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine::random {
namespace {

// PCG32: small, fast and the same on every platform (std distributions are not).
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    uint32_t next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        // For rot = 0 the mask turns a left shift by 32, which is undefined, into a shift by 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& generator() {
    static Pcg32 g;
    return g;
}

Pcg32& looksGenerator() {
    static Pcg32 g{0x2f6b4a1c9d3e5f71ULL, 0x4b1d7e3a9c5f2d61ULL};
    return g;
}

void seedGenerator(Pcg32& g, uint64_t value) {
    g.state = 0;
    // The increment must be odd for the generator to pass through all 2^64 states.
    g.inc = (value << 1u) | 1u;
    g.next();
    g.state += 0x853c49e6748fea9bULL ^ value;
    g.next();
}

float unit(Pcg32& g) { return static_cast<float>(g.next()) / 4294967295.0f; }

glm::vec3 pointInsideUnitSphere(Pcg32& g) {
    // Points are drawn in the cube until one falls inside the ball, which about 52% do, so the
    // count of numbers used varies.
    for (;;) {
        glm::vec3 p(unit(g) * 2.0f - 1.0f, unit(g) * 2.0f - 1.0f, unit(g) * 2.0f - 1.0f);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace

void seed(uint64_t value) {
    seedGenerator(generator(), value);
    // A different stream of the same seed: the looks repeat with the run, apart from the play.
    seedGenerator(looksGenerator(), value ^ 0x9e3779b97f4a7c15ULL);
}

uint32_t next() { return generator().next(); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales by the high half of the product: for range(0, 10), 0x80000000 gives 5 and 0xFFFFFFFF
    // gives 9, so the upper bound is never reached.
    return static_cast<int>(minInclusive +
                            static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32u));
}

float value() { return unit(generator()); }

float range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec3 insideUnitSphere() { return pointInsideUnitSphere(generator()); }

namespace looks {

float value() { return unit(looksGenerator()); }

float range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec3 insideUnitSphere() { return pointInsideUnitSphere(looksGenerator()); }

}  // namespace looks

}  // namespace engine::random
