#pragma once

#include "engine/ui/CanvasScaling.h"

namespace engine::render {

// The canvas maps to the framebuffer as the interface lays it out: one rule for both.
using ui::CanvasScaling;
using ui::computeCanvasScaling;

}  // namespace engine::render
