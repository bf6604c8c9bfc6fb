#pragma once

#include <glm/vec2.hpp>

#include "engine/render/FrameDesc.h"

namespace engine {
class World;
}

namespace engine::render {

// What the world shows now, as one frame for the renderer: the main camera's view, the primary
// light, the scene's Environment (or the default day at sea), every enabled mesh, instanced
// batch, particle and line, and the interface on top. framebufferPixels is the size the frame
// will be drawn at; the interface must be laid out for the same size (input::setScreenSize),
// so its window pixels are the canvas pixels of the frame. The world must be the current one.
FrameDesc buildSceneFrame(World& world, glm::vec2 framebufferPixels);

}  // namespace engine::render
