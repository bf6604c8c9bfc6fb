/*
 * Pairs each GameState name with its number; both must match the enum.
 */
#include "flow/GameState.h"

namespace {

constexpr engine::EnumName kGameStateNames[] = {
    {"Home", 0},
    {"Gameplay", 1},
    {"Complete", 2},
    {"Fail", 3},
};

}  // namespace

std::span<const engine::EnumName> enumNames(GameState) { return kGameStateNames; }
