#pragma once

#include <span>

#include "engine/core/Reflect.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

// The names scene data uses for the tween settings ("OutBack", "Yoyo", "CubicBezier").
namespace engine::tween {

std::span<const EnumName> enumNames(Ease);
std::span<const EnumName> enumNames(LoopType);
std::span<const EnumName> enumNames(RotateMode);
std::span<const EnumName> enumNames(PathType);
std::span<const EnumName> enumNames(PathLook);
std::span<const EnumName> enumNames(Space);

}  // namespace engine::tween
