#pragma once

#include <glm/vec4.hpp>

#include "engine/render/FrameDesc.h"

namespace engine::render {

// Where the showcase puts its canvas items, in canvas pixels, so checks can find them.
struct ShowcaseLayout {
    glm::vec4 barRect{660.0f, 90.0f, 600.0f, 36.0f};  // the filled bar, inside its frame
    float barFill = 0.6f;
    glm::vec4 barColour{0.20f, 0.85f, 0.35f, 1.0f};
    glm::vec4 titleRect{560.0f, 900.0f, 800.0f, 130.0f};
    glm::vec4 titleColour{1.0f, 1.0f, 1.0f, 1.0f};
};

// The showcase's canvas positions.
ShowcaseLayout showcaseLayout();

// A frame with everything the renderer draws: sea and sky, a gunboat of boxes, a buoy, a cone,
// a plane of boxes, a shot's tracer line, an explosion of fire and smoke, a bar at 60% and the title.
FrameDesc createShowcaseFrame(float timeSeconds = 0.0f);

}  // namespace engine::render
