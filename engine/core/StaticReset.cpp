/*
 * Collects reset callbacks in one list, created on first use so that static objects can register
 * during program start-up.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

StaticReset::StaticReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void StaticReset::resetAll() {
    for (auto& reset : resets()) reset();
}

}  // namespace engine
