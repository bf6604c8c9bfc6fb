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
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& generator() {
    static Pcg32 g;
    return g;
}

}  // namespace

void seed(uint64_t value) {
    Pcg32& g = generator();
    g.state = 0;
    g.inc = (value << 1u) | 1u;
    g.next();
    g.state += 0x853c49e6748fea9bULL ^ value;
    g.next();
}

uint32_t next() { return generator().next(); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive +
                            static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32u));
}

float value() { return static_cast<float>(next()) / 4294967295.0f; }

float range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec3 insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace engine::random
