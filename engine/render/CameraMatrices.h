#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/FrameDesc.h"

namespace engine::render {

// A camera's matrices for one frame (left-handed: the view looks along +Z, clip depth -1..1).
struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

// The matrices of a camera drawing into a viewport of the given width / height.
CameraMatrices computeCameraMatrices(const CameraDesc& camera, float aspect);

}  // namespace engine::render
