#pragma once

#include <glm/vec2.hpp>

namespace engine::media {

// The window's drawable size in pixels as the host last reported it; 1920x1080 until then.
glm::vec2 screenSize();

// Tells the current world the window's drawable size in pixels (the host calls it on every resize).
void setScreenSize(glm::vec2 pixels);

}  // namespace engine::media
