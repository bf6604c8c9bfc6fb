#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/CameraShake.h"
#include "engine/physics/Ray.h"

namespace engine {

// A perspective view of the scene, looking along its object's +Z with +Y up (left-handed).
// Viewport points run 0..1 from the bottom left of the camera's rect; screen points are
// pixels from the bottom left of the window. The matrices match the renderer's: view looks
// along +Z, clip depth -1..1.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // world units
    float farClip = 1000.0f;    // world units
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height of the window, 0..1
    float depth = 0.0f;                      // cameras with a higher depth draw later

    // Names the fields scene data sets.
    void reflect(Reflector& r) override;
    // Refuses clip planes and fields of view no view can have, with a warning.
    void onCreate() override;

    // The enabled camera on an active object tagged "MainCamera", or nullptr when there is none.
    static Camera* main();
    // Every enabled camera on an active object, lowest depth first (the order they draw in).
    static std::vector<Camera*> allCameras();

    // Width over height of the part of a window of that pixel size the camera draws into.
    float aspect(glm::vec2 screenPixels) const;
    // The same for the window size the host last reported.
    float aspect() const;

    // World to camera space: +Z ahead, +Y up, +X right.
    glm::mat4 viewMatrix() const;
    // Camera to clip space for a viewport of that width over height.
    glm::mat4 projectionMatrix(float aspectRatio) const;

    // The ray from the near plane through a viewport point (z is ignored).
    physics::Ray viewportPointToRay(glm::vec2 viewport) const;
    // The same for a viewport point whose z is ignored.
    physics::Ray viewportPointToRay(glm::vec3 viewport) const {
        return viewportPointToRay(glm::vec2(viewport));
    }
    // The ray through a pixel of a window of that size (the reported window size by default).
    physics::Ray screenPointToRay(glm::vec2 pixels) const;
    physics::Ray screenPointToRay(glm::vec2 pixels, glm::vec2 screenPixels) const;
    // The same for a pointer position whose z is ignored.
    physics::Ray screenPointToRay(glm::vec3 pixels) const { return screenPointToRay(glm::vec2(pixels)); }

    // Where a world point shows: x, y in viewport units, z its distance ahead of the camera.
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    // The same for a window of that pixel size, for callers that project many points a frame.
    glm::vec3 worldToViewportPoint(const glm::vec3& world, glm::vec2 screenPixels) const;
    // Where a world point shows: x, y in pixels, z its distance ahead of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenPixels) const;
    // The world point at a viewport point (x, y) that lies z units ahead of the camera.
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    // The world point at a pixel (x, y) that lies z units ahead of the camera.
    glm::vec3 screenToWorldPoint(const glm::vec3& pixels) const;

    // Shakes the drawn view for that many seconds of game time, turning it by up to
    // strengthDegrees and easing out; a stronger shake replaces a weaker one still running.
    // The transform, the rays and the matrices above never move with it.
    void shake(float strengthDegrees, float seconds);
    // The turn the renderer adds to this camera's rotation now (none when it is still).
    glm::quat renderShake() const;

private:
    // Camera-space direction through a viewport point, scaled to depth 1.
    glm::vec3 depthOneDirection(glm::vec2 viewport, float aspectRatio) const;
    physics::Ray rayThrough(glm::vec2 viewport, float aspectRatio) const;
    glm::vec3 project(const glm::vec3& world, float aspectRatio) const;
    glm::vec3 unproject(const glm::vec3& viewport, float aspectRatio) const;
    glm::vec2 screenToViewport(glm::vec2 pixels, glm::vec2 screenPixels) const;
    glm::vec2 viewportToScreen(glm::vec2 viewport, glm::vec2 screenPixels) const;

    // The frustum's edge at depth 1 (see depthOneDirection) for the field of view and aspect it
    // was worked out for.
    const glm::vec3& depthOneEdge(float aspectRatio) const;
    // viewMatrix without the copy.
    const glm::mat4& cachedView() const;

    mutable bool warnedEmptyRect_ = false;
    CameraShake shake_;
    // Points are projected many times a frame by a camera that has not moved: the matrix and
    // the edge are kept with the exact inputs they came from and remade when any of them differs.
    mutable bool viewCached_ = false;
    mutable glm::vec3 viewPosition_{0.0f};
    mutable glm::quat viewRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 view_{1.0f};
    mutable bool edgeCached_ = false;
    mutable float edgeFieldOfView_ = 0.0f;
    mutable float edgeAspect_ = 0.0f;
    mutable glm::vec3 edge_{0.0f};
};

}  // namespace engine
