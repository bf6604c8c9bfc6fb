/*
 * Turns a camera's pose and lens settings into view, projection and combined matrices, first
 * clamping the inputs to ranges the projection can be computed from.
 */
#include "engine/render/CameraMatrices.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

CameraMatrices computeCameraMatrices(const CameraDesc& camera, float aspect) {
    CameraMatrices m;
    const glm::quat rotation = glm::normalize(camera.rotation);
    m.position = camera.position;
    m.right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    m.up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    m.forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // The inverse of the camera's pose: move it to the origin, then undo its rotation. The
    // conjugate equals the inverse only for the unit quaternion made above.
    m.view = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -camera.position);
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    // Far must stay beyond near, since the projection divides by their difference.
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    const float fov = glm::radians(std::clamp(camera.verticalFovDegrees, 1.0f, 179.0f));
    m.projection = glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
    m.viewProjection = m.projection * m.view;
    return m;
}

}  // namespace engine::render
