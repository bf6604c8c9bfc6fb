/*
 * Finds a builtin shape by exact, case-sensitive name after dropping one optional leading prefix,
 * trying the known kinds in order.
 */
#include "engine/media/MeshLookup.h"

namespace engine::media {

std::optional<BuiltinMeshKind> findBuiltinMeshKind(std::string_view name) {
    constexpr std::string_view prefix = "builtin:";
    if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    for (BuiltinMeshKind kind : allBuiltinMeshKinds) {
        if (builtinMeshName(kind) == name) return kind;
    }
    return std::nullopt;
}

}  // namespace engine::media
