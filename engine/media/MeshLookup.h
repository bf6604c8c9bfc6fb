#pragma once

#include <optional>
#include <string_view>

#include "engine/media/BuiltinMesh.h"

namespace engine::media {

// The shape a mesh name stands for ("builtin:box" or "box"), or nothing for an unknown name;
// quiet, so that callers can warn once in their own words.
std::optional<BuiltinMeshKind> findBuiltinMeshKind(std::string_view name);

}  // namespace engine::media
