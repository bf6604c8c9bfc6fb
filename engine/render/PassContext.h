#pragma once

#include <glm/vec2.hpp>

#include "engine/render/CameraMatrices.h"
#include "engine/render/FrameDesc.h"

namespace engine::render {

class ShaderProgram;

// What every scene pass reads while drawing one frame.
struct PassContext {
    const FrameDesc& frame;
    CameraMatrices camera;
    glm::ivec2 viewportSize{1};
    int seaDetail = 2;  // 0 coarse .. 2 fine
};

// Sets the fog, sky and sun uniforms shared by the scene shaders (ShaderCommon.h).
void setSceneUniforms(ShaderProgram& program, const PassContext& context);

}  // namespace engine::render
