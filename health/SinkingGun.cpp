#include "health/SinkingGun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "flow/LevelManager.h"

namespace {

// Roll and pitch of a lost gun, degrees: over on its side and nose down into the sea.
constexpr float kLostRollDegrees = 24.0f;
constexpr float kLostPitchDegrees = 14.0f;
// A base without a box collider counts the gun as its own within this many units.
constexpr float kDefaultStandRadius = 8.0f;

// Whether the gun stands on the base: above its middle, and within its deck seen from above.
bool standsOn(const engine::SceneObject& base, const glm::vec3& gun) {
    // A base's origin need not be its deck (it may be the point enemies aim at); its collider is.
    glm::vec3 origin = base.transform().position();
    float radius = kDefaultStandRadius;
    if (const auto* box = base.get<engine::BoxCollider>()) {
        origin = base.transform().transformPoint(box->center);
        const glm::vec3 scale = base.transform().lossyScale();
        radius = 0.5f * std::max(box->size.x * std::abs(scale.x), box->size.z * std::abs(scale.z));
    }
    const glm::vec2 across{gun.x - origin.x, gun.z - origin.z};
    return gun.y >= origin.y - 1.0f && glm::length(across) <= radius;
}

}  // namespace

void SinkingGun::reflect(engine::Reflector& r) {
    r.field("waterline", waterline);
    r.field("seconds", seconds);
    r.field("rollDegrees", rollDegrees);
    r.field("pitchDegrees", pitchDegrees);
}

void SinkingGun::onStart() {
    startHeight_ = transform().position().y;
    if (engine::Camera* camera = engine::Camera::main()) camera->shake(2.5f, 0.6f);
}

void SinkingGun::onLateUpdate() {
    if (elapsed_ >= seconds) return;
    elapsed_ = std::min(elapsed_ + engine::time::deltaTime(), seconds);
    const float t = seconds > 0.0f ? elapsed_ / seconds : 1.0f;
    // Falling, it gathers speed; the last part eases as the wreck settles in the water.
    const float fall =
        t < 0.7f ? (t / 0.7f) * (t / 0.7f) * 0.9f : 0.9f + 0.1f * std::sin((t - 0.7f) / 0.3f * 1.5708f);
    glm::vec3 position = transform().position();
    position.y = startHeight_ + (std::min(waterline, startHeight_) - startHeight_) * fall;
    transform().setPosition(position);

    const float roll = rollDegrees * fall;
    const float pitch = pitchDegrees * fall;
    const glm::quat change = engine::quatFromEuler({pitch - pitchApplied_, 0.0f, roll - rollApplied_});
    transform().setLocalRotation(transform().localRotation() * change);
    rollApplied_ = roll;
    pitchApplied_ = pitch;
}

void SinkingGun::LoseTheGun() {
    rollDegrees = kLostRollDegrees;
    pitchDegrees = kLostPitchDegrees;
    // A gun that had already settled on its wreck goes on over from where it lies.
    if (elapsed_ >= seconds) {
        elapsed_ = 0.0f;
        startHeight_ = transform().position().y;
        rollApplied_ = 0.0f;
        pitchApplied_ = 0.0f;
    }
}

void LowerGunStandingOn(const engine::SceneObject& wreck, bool missionLost) {
    if (LevelManager::Instance == nullptr) return;
    engine::SceneObject* gun = LevelManager::Instance->CurrentGun.get();
    if (gun == nullptr || !standsOn(wreck, gun->transform().position())) return;
    SinkingGun* sinking = gun->get<SinkingGun>();
    if (sinking == nullptr) sinking = &gun->add<SinkingGun>();
    if (missionLost) sinking->LoseTheGun();
}
