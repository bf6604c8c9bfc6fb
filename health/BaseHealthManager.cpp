/*
 * Turns hits on a destructible object into delayed damage and blows the object up when its health
 * is used up. UpdateTheHealth starts a separate UpdateDamage sequence for each hit, so hits may
 * overlap and all of them draw on the same currentHealthValue. isPlayerBase decides whether a hit
 * is also reported to the hit feedback. BlowUp is shared with HealthManager, which uses it on the
 * player's bases after a defeat.
 */
#include "health/BaseHealthManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "feedback/BaseHitFeedback.h"
#include "flow/LevelManager.h"
#include "health/SinkingGun.h"

namespace {

constexpr float kDamageDelaySeconds = 0.5f;  // game time between a hit and its damage

}  // namespace

void BaseHealthManager::reflect(engine::Reflector& r) {
    r.field("healthImage", healthImage);
    r.field("currentHealthValue", currentHealthValue);
    r.field("damageDeductionValue", damageDeductionValue);
    r.field("explosionParticle", explosionParticle);
}

void BaseHealthManager::methods(engine::Methods<BaseHealthManager> m) {
    m.add("UpdateTheHealth", &BaseHealthManager::UpdateTheHealth);
    m.add("UpdateDamage", &BaseHealthManager::UpdateDamage);
}

void BaseHealthManager::UpdateTheHealth() { startSequence(UpdateDamage()); }

engine::Sequence BaseHealthManager::UpdateDamage() {
    const bool players = isPlayerBase();
    if (players) ReportBaseHit();
    co_await engine::wait(kDamageDelaySeconds);
    // Subtracted after the wait, from the value as it is then: with a step of 0.25, two hits 0.1 s
    // apart leave 0.75 and then 0.5.
    currentHealthValue -= damageDeductionValue;
    if (healthImage) {
        healthImage->setFillAmount(currentHealthValue);
        if (players) ReportBarDrop(healthImage.get());
    } else {
        engine::log::warning("WARNING: BaseHealthManager on " + object().path() +
                             " has no healthImage; set the object's bar image");
    }
    // Another hit that lands in the same frame finds the object already going.
    if (currentHealthValue > 0.0f || object().isDestroyPending()) co_return;
    // Done while the object still exists, before either way of destroying it below.
    LowerGunStandingOn(object(), /*missionLost=*/false);
    if (!explosionParticle) {
        engine::log::error("BaseHealthManager on " + object().path() +
                           " has no explosionParticle; the object is destroyed without an explosion");
        engine::destroy(object());
        co_return;
    }
    BlowUp(*explosionParticle, object());
}

bool BaseHealthManager::isPlayerBase() const {
    if (LevelManager::Instance == nullptr) return false;
    for (const auto& base : LevelManager::Instance->currentLevel.PlayerBaseList) {
        // The listed object may be a child of the one carrying the bar, so the search goes
        // upwards.
        if (base && base->getInParents<BaseHealthManager>() == this) return true;
    }
    return false;
}

void BlowUp(engine::ParticleSystem& explosion, engine::SceneObject& wreck) {
    // Detached first, because a child would be destroyed together with the wreck and the effect
    // would be cut off.
    explosion.transform().setParent(nullptr, true);
    explosion.play();
    engine::destroy(wreck);
}
