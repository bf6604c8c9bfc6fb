/*
 * Turns a camera's field of view, clip planes, window rect and transform into view and projection
 * matrices, rays, and conversions between world, viewport and pixel points. Pixel versions add a
 * step through the rect; beneath them, project goes from the world to the viewport, while
 * unproject and rayThrough go back. All three rest on the same half-extents at depth 1, taken from
 * the clamped field of view the projection matrix also uses, so picking and drawing agree. The
 * view matrix and those half-extents are cached against their exact inputs.
 */
#include "engine/media/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/Screen.h"

namespace engine {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// The last main camera found, per world, so that most lookups cost one check.
struct MainCameraCache : WorldSystem {
    Ref<Camera> camera;
};

bool isMainCamera(const Camera* camera) {
    return camera != nullptr && camera->isActiveAndEnabled() && camera->object().compareTag(kMainCameraTag);
}

// The limits the renderer applies too, so that both agree on every camera.
float usableNear(float nearClip) { return std::max(nearClip, 1e-4f); }
// The factor keeps the far plane beyond the near one even if the fields change after onCreate:
// near 0.3 with far 0.3 gives 0.3003. Equal planes would make the projection divide by zero.
float usableFar(float nearClip, float farClip) { return std::max(farClip, usableNear(nearClip) * 1.001f); }
float usableFovRadians(float degrees) { return glm::radians(std::clamp(degrees, 1.0f, 179.0f)); }
float usableAspect(float aspectRatio) { return std::max(aspectRatio, 1e-4f); }

}  // namespace

void Camera::reflect(Reflector& r) {
    r.field("fieldOfView", fieldOfView);
    r.field("nearClip", nearClip);
    r.field("farClip", farClip);
    r.field("clearColor", clearColor);
    r.field("rect", rect);
    r.field("depth", depth);
}

// The conditions are negated comparisons so that NaN fails them too. nearClip is mended first
// because the farClip check compares with it: near -1 and far 0.2 become 0.3 and then 300.
void Camera::onCreate() {
    if (!(nearClip > 0.0f)) {
        log::warning("Camera " + object().path() + ": nearClip " + std::to_string(nearClip) +
                     " must be above 0; using 0.3");
        nearClip = 0.3f;
    }
    if (!(farClip > nearClip)) {
        log::warning("Camera " + object().path() + ": farClip " + std::to_string(farClip) +
                     " must be beyond nearClip; using 1000 times nearClip");
        farClip = nearClip * 1000.0f;
    }
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        log::warning("Camera " + object().path() + ": fieldOfView " + std::to_string(fieldOfView) +
                     " must lie between 0 and 180 degrees; using 60");
        fieldOfView = 60.0f;
    }
}

// The cached camera is tested again on each call, since its tag or enabled state may have changed.
// While it still qualifies it wins over other tagged cameras; otherwise the first match in findAll
// order replaces it.
Camera* Camera::main() {
    MainCameraCache& cache = World::current().system<MainCameraCache>();
    if (isMainCamera(cache.camera.get())) return cache.camera.get();
    cache.camera = nullptr;
    for (Camera* camera : World::current().findAll<Camera>()) {
        if (!isMainCamera(camera)) continue;
        cache.camera = camera;
        return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = World::current().findAll<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
    // The sort is stable so that cameras of equal depth keep their findAll order instead of
    // swapping unpredictably.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// A rect of half the width in a 1920x1080 window gives 960 / 1080, about 0.89. A zero-sized window
// or rect falls back to 1 and warns once per camera, as the flag is not cleared again.
float Camera::aspect(glm::vec2 screenPixels) const {
    const float width = screenPixels.x * rect.z;
    const float height = screenPixels.y * rect.w;
    if (width > 0.0f && height > 0.0f) return width / height;
    if (!warnedEmptyRect_) {
        warnedEmptyRect_ = true;
        log::warning("Camera " + object().path() + " draws into an empty rect (" + std::to_string(width) +
                     " x " + std::to_string(height) +
                     " pixels): give rect a positive width and height; using 1:1");
    }
    return 1.0f;
}

float Camera::aspect() const { return aspect(media::screenSize()); }

glm::mat4 Camera::viewMatrix() const { return cachedView(); }

const glm::mat4& Camera::cachedView() const {
    const glm::vec3 position = transform().position();
    const glm::quat worldRotation = transform().rotation();
    // The key is the rotation as the transform gives it, before normalizing, so the next call
    // compares like with like.
    if (viewCached_ && sameBits(position, viewPosition_) && sameBits(worldRotation, viewRotation_))
        return view_;
    const glm::quat rotation = glm::normalize(worldRotation);
    // This is the inverse of the camera's placement: move the world by minus the position, then
    // turn it back. The conjugate inverts a rotation only for a unit quaternion, hence the
    // normalize above. The transform's scale plays no part.
    view_ = glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    viewPosition_ = position;
    viewRotation_ = worldRotation;
    viewCached_ = true;
    return view_;
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    return glm::perspectiveLH_NO(usableFovRadians(fieldOfView), usableAspect(aspectRatio),
                                 usableNear(nearClip), usableFar(nearClip, farClip));
}

physics::Ray Camera::viewportPointToRay(glm::vec2 viewport) const { return rayThrough(viewport, aspect()); }

physics::Ray Camera::screenPointToRay(glm::vec2 pixels) const {
    return screenPointToRay(pixels, media::screenSize());
}

physics::Ray Camera::screenPointToRay(glm::vec2 pixels, glm::vec2 screenPixels) const {
    return rayThrough(screenToViewport(pixels, screenPixels), aspect(screenPixels));
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const { return project(world, aspect()); }

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, glm::vec2 screenPixels) const {
    return project(world, aspect(screenPixels));
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    return worldToScreenPoint(world, media::screenSize());
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenPixels) const {
    const glm::vec3 viewport = project(world, aspect(screenPixels));
    return {viewportToScreen(glm::vec2(viewport), screenPixels), viewport.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    return unproject(viewport, aspect());
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& pixels) const {
    const glm::vec2 screen = media::screenSize();
    // One reading of the window size serves both the pixel conversion and the aspect, so the two
    // cannot disagree.
    return unproject({screenToViewport(glm::vec2(pixels), screen), pixels.z}, aspect(screen));
}

// At 60 degrees and 16:9, halfHeight is about 0.577 and halfWidth about 1.026, so viewport (1, 1)
// gives (1.026, 0.577, 1) and the centre gives (0, 0, 1). Viewport values outside 0..1 are not
// clamped and simply point outside the frustum.
glm::vec3 Camera::depthOneDirection(glm::vec2 viewport, float aspectRatio) const {
    // The same frustum as projectionMatrix: the viewport edges sit at tan(fov / 2) per unit of depth.
    const float halfHeight = std::tan(usableFovRadians(fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * usableAspect(aspectRatio);
    return {(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, 1.0f};
}

// The top right corner's x and y are the frustum's half-width and half-height at depth 1. The
// reference points at the cache, so a later call with another aspect overwrites it.
const glm::vec3& Camera::depthOneEdge(float aspectRatio) const {
    if (!edgeCached_ || !sameBits(fieldOfView, edgeFieldOfView_) || !sameBits(aspectRatio, edgeAspect_)) {
        edge_ = depthOneDirection({1.0f, 1.0f}, aspectRatio);
        edgeFieldOfView_ = fieldOfView;
        edgeAspect_ = aspectRatio;
        edgeCached_ = true;
    }
    return edge_;
}

physics::Ray Camera::rayThrough(glm::vec2 viewport, float aspectRatio) const {
    const glm::vec3 local = depthOneDirection(viewport, aspectRatio);
    const glm::quat rotation = glm::normalize(transform().rotation());
    physics::Ray ray;
    // local has depth 1, so scaling it by the near distance lands exactly on the near plane. This
    // must use the unnormalized vector; a unit one would fall short of the plane away from the
    // centre.
    ray.origin = transform().position() + rotation * (local * usableNear(nearClip));
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

// Dividing by depth times the edge gives -1..1 across the view: with a half-width of 1.026, a
// point at x 1.026 and depth 2 gives 0.5, so viewport x 0.75. Behind the camera the negative depth
// mirrors x and y, so callers must check z, which is returned without the small-depth adjustment.
glm::vec3 Camera::project(const glm::vec3& world, float aspectRatio) const {
    const glm::vec3 local = glm::vec3(cachedView() * glm::vec4(world, 1.0f));
    // A point in the camera's own plane has no place on the screen; keep the sign of its side.
    const float depthAhead = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
    const glm::vec3& edge = depthOneEdge(aspectRatio);
    const float ndcX = local.x / (depthAhead * edge.x);
    const float ndcY = local.y / (depthAhead * edge.y);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, local.z};
}

// Undoes project: scaling the depth-1 direction by z makes z a depth along the view axis, not a
// straight-line distance.
glm::vec3 Camera::unproject(const glm::vec3& viewport, float aspectRatio) const {
    const glm::vec3 local = depthOneDirection(glm::vec2(viewport), aspectRatio) * viewport.z;
    return transform().position() + glm::normalize(transform().rotation()) * local;
}

glm::vec2 Camera::screenToViewport(glm::vec2 pixels, glm::vec2 screenPixels) const {
    const glm::vec2 origin{rect.x * screenPixels.x, rect.y * screenPixels.y};
    // The floor avoids dividing by zero for an empty rect. With rect x 0.5 and width 0.5 in a
    // 1920-pixel window, pixel 1440 gives (1440 - 960) / 960 = 0.5.
    const glm::vec2 size{std::max(rect.z * screenPixels.x, 1e-4f), std::max(rect.w * screenPixels.y, 1e-4f)};
    return (pixels - origin) / size;
}

glm::vec2 Camera::viewportToScreen(glm::vec2 viewport, glm::vec2 screenPixels) const {
    const glm::vec2 origin{rect.x * screenPixels.x, rect.y * screenPixels.y};
    const glm::vec2 size{rect.z * screenPixels.x, rect.w * screenPixels.y};
    return origin + viewport * size;
}

// A turn other than identity means a shake is still running. The comparison uses its starting
// strength, not what is left after easing, so a 1 degree request is dropped even late in a 2
// degree shake. An equal strength restarts it.
void Camera::shake(float strengthDegrees, float seconds) {
    const double now = time::now();
    // A weaker shake does not cut a stronger one short.
    if (shake_.turnAt(now) != glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && strengthDegrees < shake_.strengthDegrees)
        return;
    shake_ = {strengthDegrees, seconds, now};
}

glm::quat Camera::renderShake() const { return shake_.turnAt(time::now()); }

}  // namespace engine
