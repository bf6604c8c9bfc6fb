#pragma once

#include "engine/media/audio/Clip.h"
#include "engine/media/audio/Recipe.h"

namespace engine::audio {

// Renders a recipe into a clip. The same recipe always gives the same samples: the noises come
// from a generator with a fixed seed per layer. A recipe whose layers add up beyond full scale
// is lowered to fit, with a warning naming its file.
Clip synthesize(const Recipe& recipe);
// The clip the recipe would make, silent: its name, length and loop flag without its samples,
// for a world that nobody hears.
Clip measure(const Recipe& recipe);

}  // namespace engine::audio
