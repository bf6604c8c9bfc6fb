#include "app/autopilot/Aim.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "flow/LevelManager.h"

namespace app::autopilot {

namespace {

// A drag stays short enough for the pointer to stay on screen.
constexpr float kMaxPixelsPerFrame = 120.0f;
// Frames shorter than this teach nothing about the feel (a paused or first frame).
constexpr float kShortestFrame = 1.0f / 1000.0f;
// A measured feel above this is a view that jumped (a new gun, a zoom), not a drag.
constexpr float kMostDegreesPerPixelSecond = 300.0f;

bool isShown(const engine::Ref<engine::SceneObject>& enemy) { return enemy && enemy->activeInHierarchy(); }

// A shot-down aircraft falls burning until it is gone: the player looks for the next.
bool isFalling(const engine::SceneObject& enemy) {
    auto* body = enemy.get<engine::Rigidbody>();
    return body != nullptr && !body->isKinematic;
}

// A target the player would shoot at: there, shown, and not already falling.
bool isLiveEnemy(const engine::Ref<engine::SceneObject>& enemy) {
    return isShown(enemy) && !isFalling(*enemy);
}

// The angles of a point ahead of the view, given in the view's axes.
Sight anglesOf(const glm::vec3& local) {
    Sight s;
    s.right = glm::degrees(std::atan2(local.x, local.z));
    s.up = glm::degrees(std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)));
    return s;
}

// A target whose straight-line angle from the view's centre is this much above the best one's
// cannot be nearer: its right and up angles together are never less than that angle. The
// margin is far above the rounding of either measure.
constexpr float kSurelyFartherDegrees = 1.0f;

}  // namespace

float Sight::angle() const { return std::sqrt(right * right + up * up); }

float headingDegrees(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float pitchDegrees(const glm::vec3& direction) {
    return glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f)));
}

std::optional<Sight> sightOf(const glm::vec3& point) { return sightOf(engine::Camera::main(), point); }

std::optional<Sight> sightOf(const engine::Camera* camera, const glm::vec3& point) {
    if (camera == nullptr) return std::nullopt;
    const engine::Transform& view = camera->transform();
    const glm::vec3 local = view.inverseTransformDirection(point - view.position());
    if (local.z <= 0.0f) return std::nullopt;
    Sight s = anglesOf(local);
    s.distance = glm::length(point - view.position());
    return s;
}

std::optional<Target> nearestEnemy(const engine::Camera* camera) {
    if (LevelManager::Instance == nullptr) return std::nullopt;
    // The view, as sightOf reads it, once for every target.
    const engine::Transform* view = camera != nullptr ? &camera->transform() : nullptr;
    const glm::quat toView =
        view != nullptr ? glm::inverse(view->rotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 eye = view != nullptr ? view->position() : glm::vec3(0.0f);
    std::optional<Target> best;
    float bestAngle = 1e9f;
    // Targets whose direction has a smaller cosine to the view's are surely farther (below -1:
    // none yet).
    float fartherBelowCosine = -2.0f;
    for (const auto& enemy : LevelManager::Instance->currentLevel.EnemyAeroplanesList) {
        if (!isShown(enemy)) continue;
        const glm::vec3 at = enemy->transform().position();
        // Nearest to where the gun points: the least turning to bring it under the crosshair.
        float angle = 180.0f;
        if (view != nullptr) {
            const glm::vec3 local = toView * (at - eye);
            if (local.z > 0.0f) {
                // Falling or not, a target surely farther is not the one.
                if (local.z < fartherBelowCosine * glm::length(local)) continue;
                angle = anglesOf(local).angle();
            }
        }
        if (isFalling(*enemy)) continue;
        if (angle < bestAngle) {
            bestAngle = angle;
            best = Target{enemy.get(), at};
            const float bound = bestAngle + kSurelyFartherDegrees;
            fartherBelowCosine = bound < 180.0f ? std::cos(glm::radians(bound)) : -2.0f;
        }
    }
    return best;
}

std::vector<Target> enemiesInView() {
    std::vector<Target> shown;
    engine::Camera* camera = engine::Camera::main();
    if (LevelManager::Instance == nullptr || camera == nullptr) return shown;
    const float halfHeight = glm::radians(camera->fieldOfView) * 0.5f;
    const float halfUp = glm::degrees(halfHeight);
    const float halfRight = glm::degrees(std::atan(std::tan(halfHeight) * camera->aspect()));
    for (const auto& enemy : LevelManager::Instance->currentLevel.EnemyAeroplanesList) {
        if (!isLiveEnemy(enemy)) continue;
        const glm::vec3 at = enemy->transform().position();
        std::optional<Sight> s = sightOf(camera, at);
        if (s && std::fabs(s->right) <= halfRight && std::fabs(s->up) <= halfUp)
            shown.push_back({enemy.get(), at});
    }
    return shown;
}

glm::vec2 DragFeel::pixelsFor(float right, float up, float frameSeconds) const {
    const float seconds = std::max(frameSeconds, kShortestFrame);
    glm::vec2 pixels(right / (degreesPerPixelSecond_.x * seconds), up / (degreesPerPixelSecond_.y * seconds));
    const float length = glm::length(pixels);
    if (length > kMaxPixelsPerFrame) pixels *= kMaxPixelsPerFrame / length;
    return pixels;
}

void DragFeel::learn(glm::vec2 pixels, glm::vec2 turned, float frameSeconds) {
    if (frameSeconds < kShortestFrame) return;
    // Only clear drags teach anything; the view may also hit its turning limits.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(pixels[axis]) < 4.0f || std::fabs(turned[axis]) < 0.01f) continue;
        const float measured = turned[axis] / (pixels[axis] * frameSeconds);
        if (!(measured > 0.0f) || measured > kMostDegreesPerPixelSecond) continue;
        degreesPerPixelSecond_[axis] = degreesPerPixelSecond_[axis] * 0.7f + measured * 0.3f;
    }
}

}  // namespace app::autopilot
