/*
 * Turns hits into lost health, a shrinking bar, bullet holes and short-lived hit effects. Both
 * takeDamage overloads end in the span one, which applies the records in order, redraws the bar
 * once and, if health has run out, starts the timed refill. onCreate makes maxHealth a positive
 * finite number, which showHealth relies on when it divides by it.
 */
#include "engine/effects/Damageable.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleGroup.h"

namespace engine::effects {

void Damageable::reflect(Reflector& r) {
    r.field("maxHealth", maxHealth);
    r.field("healthBar", healthBar);
    r.field("holeSize", holeSize);
    r.field("holeColor", holeColor);
    r.field("maxDecals", maxDecals);
    r.field("hitEffect", hitEffect);
    r.field("hitEffectSeconds", hitEffectSeconds);
    r.field("refillSeconds", refillSeconds);
}

void Damageable::onCreate() {
    // Written as a negated test so that NaN fails it too; `maxHealth <= 0` would let NaN through.
    if (!(maxHealth > 0.0f) || !std::isfinite(maxHealth)) {
        log::warning("Damageable on " + object().name() + " has maxHealth " + std::to_string(maxHealth) +
                     "; using 100. Give it a positive maxHealth.");
        maxHealth = 100.0f;
    }
    health_ = maxHealth;
    showHealth();
}

void Damageable::onEnable() {
    // Refills at once, without the wait in refillWhenEmptied. A surface with some health left
    // keeps what it has.
    if (refillSeconds > 0.0f && health_ <= 0.0f) refill();
}

void Damageable::takeDamage(const DamageInfo& record) { takeDamage(std::span<const DamageInfo>(&record, 1)); }

void Damageable::takeDamage(std::span<const DamageInfo> records) {
    if (records.empty()) return;
    ++deliveries_;
    for (const DamageInfo& record : records) apply(record);
    showHealth();
    // Hits on an already empty surface do not restart the wait: with refillSeconds 3, hits at 0 s
    // and 2 s still refill it at 3 s.
    if (refillSeconds > 0.0f && health_ <= 0.0f && !refilling_.isRunning())
        refilling_ = startSequence(refillWhenEmptied());
}

Sequence Damageable::refillWhenEmptied() {
    co_await wait(refillSeconds);
    refill();
}

void Damageable::refill() {
    health_ = maxHealth;
    showHealth();
}

void Damageable::apply(const DamageInfo& record) {
    records_.push_back(record);
    // A zero, negative or non-finite amount costs no health, yet its record is kept and a bullet
    // still leaves its mark.
    if (std::isfinite(record.amount) && record.amount > 0.0f)
        health_ = std::max(0.0f, health_ - record.amount);
    if (record.damageType != DamageType::Bullet) return;
    playHitEffect(record);
    if (maxDecals <= 0) return;

    const float size =
        holeSize * (std::isfinite(record.bulletSize) && record.bulletSize > 0.0f ? record.bulletSize : 1.0f);
    decals_.push_back(
        Ref<SceneObject>(&createDecal(transform(), record.hitPoint, record.normal, {size, holeColor})));
    // Dead references go first, so they don't use up places under the cap. New holes join at the
    // back, so the front is the oldest.
    std::erase_if(decals_, [](const Ref<SceneObject>& decal) { return !decal; });
    while (decals_.size() > static_cast<size_t>(maxDecals)) {
        if (decals_.front()) destroy(*decals_.front());
        decals_.erase(decals_.begin());
    }
}

void Damageable::playHitEffect(const DamageInfo& record) {
    if (!hitEffect) return;
    const Template* source = hitEffect.get();
    if (source == nullptr) {
        if (!reportedMissingHitEffect_)
            log::warning("Damageable on " + object().name() + " has no hit effect template \"" +
                         hitEffect.name +
                         "\"; its hits show holes only. Name a template of content/templates.");
        reportedMissingHitEffect_ = true;
        return;
    }
    const float length = glm::length(record.normal);
    const glm::vec3 out = length > 0.0f ? record.normal / length : -record.direction;
    // The up hint must not be parallel to the facing: a floor's normal (0, 1, 0) takes Z instead
    // of Y.
    const glm::vec3 up = std::abs(out.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    SceneObject* puff = instantiate(*source, record.hitPoint, lookRotation(out, up));
    if (puff == nullptr) return;
    ++hitEffects_;
    for (ParticleGroupEmitter* emitter : puff->getAllInChildren<ParticleGroupEmitter>()) emitter->emit();
    destroy(*puff, std::max(0.0f, hitEffectSeconds));
}

void Damageable::showHealth() {
    if (!healthBar) return;
    Transform& bar = *healthBar;
    glm::vec3 scale = bar.localScale();
    // 25 health of 100 gives an x scale of 0.25.
    scale.x = health_ / maxHealth;
    bar.setLocalScale(scale);
}

}  // namespace engine::effects
