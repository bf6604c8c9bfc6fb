/*
 * Builds the tables that pair tween enum names with their numeric values and hands each out as a
 * span. The argument of enumNames is only a tag: its type picks the overload and its value is
 * ignored. The tables have static storage, so a returned span stays valid after the call.
 */
#include "engine/tween/TweenNames.h"

#include <array>

namespace engine::tween {

namespace {

// Ease names come from the ease table, so scene data and code never disagree.
std::array<EnumName, kEaseCount> makeEaseNames() {
    std::array<EnumName, kEaseCount> names{};
    for (int i = 0; i < kEaseCount; ++i) {
        // Slot i holds the ease with value i, so the Ease values must run from 0 to kEaseCount - 1
        // without gaps. data() passes on a bare pointer without a length, so the name behind it
        // must end in a null character and outlive the table.
        names[static_cast<size_t>(i)] = {easeName(static_cast<Ease>(i)).data(), i};
    }
    return names;
}

const std::array<EnumName, kEaseCount> kEaseNames = makeEaseNames();

// Unlike the ease table, which grows with kEaseCount, this table and those below are written by
// hand: a new enumerator has no name until it gets a row.
constexpr EnumName kLoopTypeNames[] = {
    {"Restart", static_cast<int64_t>(LoopType::Restart)},
    {"Yoyo", static_cast<int64_t>(LoopType::Yoyo)},
    {"Incremental", static_cast<int64_t>(LoopType::Incremental)},
};
constexpr EnumName kRotateModeNames[] = {
    {"Fast", static_cast<int64_t>(RotateMode::Fast)},
    {"FastBeyond360", static_cast<int64_t>(RotateMode::FastBeyond360)},
};
constexpr EnumName kPathTypeNames[] = {
    {"Linear", static_cast<int64_t>(PathType::Linear)},
    {"CubicBezier", static_cast<int64_t>(PathType::CubicBezier)},
    {"CatmullRom", static_cast<int64_t>(PathType::CatmullRom)},
};
constexpr EnumName kPathLookNames[] = {
    {"None", static_cast<int64_t>(PathLook::None)},
    {"AtPoint", static_cast<int64_t>(PathLook::AtPoint)},
    {"Ahead", static_cast<int64_t>(PathLook::Ahead)},
};
constexpr EnumName kSpaceNames[] = {
    {"World", static_cast<int64_t>(Space::World)},
    {"Local", static_cast<int64_t>(Space::Local)},
};

}  // namespace

std::span<const EnumName> enumNames(Ease) { return kEaseNames; }
std::span<const EnumName> enumNames(LoopType) { return kLoopTypeNames; }
std::span<const EnumName> enumNames(RotateMode) { return kRotateModeNames; }
std::span<const EnumName> enumNames(PathType) { return kPathTypeNames; }
std::span<const EnumName> enumNames(PathLook) { return kPathLookNames; }
std::span<const EnumName> enumNames(Space) { return kSpaceNames; }

}  // namespace engine::tween
