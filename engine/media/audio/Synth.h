#pragma once

#include "engine/media/audio/Clip.h"
#include "engine/media/audio/Recipe.h"

namespace engine::audio {

// Renders a recipe into a clip. The same recipe always gives the same samples: the noises come
// from a generator with a fixed seed per layer. A recipe whose layers add up beyond full scale
// is lowered to fit, with a warning naming its file.
Clip synthesize(const Recipe& recipe);

}  // namespace engine::audio
