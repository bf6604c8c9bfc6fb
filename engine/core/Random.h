#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

// The game's one seeded random generator. The same seed gives the same run.
namespace engine::random {

void seed(uint64_t value);

// A whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);

// A real number in [minInclusive, maxInclusive].
float range(float minInclusive, float maxInclusive);

// A real number in [0, 1].
float value();

// A point inside the sphere of radius 1.
glm::vec3 insideUnitSphere();

// A raw 32-bit draw, for code that needs its own mapping.
uint32_t next();

// Shuffles the list in place (Fisher-Yates).
template <class T>
void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
        size_t j = static_cast<size_t>(range(0, static_cast<int>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

// A second generator, for what only shows (particle spawn points and the like): seeded with the
// game's seed but drawn apart from it, so effects added to content never shift the play.
namespace looks {

float range(float minInclusive, float maxInclusive);
float value();
glm::vec3 insideUnitSphere();

}  // namespace looks

}  // namespace engine::random
