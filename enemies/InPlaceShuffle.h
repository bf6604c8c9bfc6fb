#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"

// The enemies' in-place shuffle: for each position i from the front, swap it with a position
// drawn from i to the last one. Both the enemy groups and the waypoint loops use it.
template <class T>
void ShuffleInPlace(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        const int j = engine::random::range(i, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}
