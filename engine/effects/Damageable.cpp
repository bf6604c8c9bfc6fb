#include "engine/effects/Damageable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine::effects {

void Damageable::reflect(Reflector& r) {
    r.field("maxHealth", maxHealth);
    r.field("healthBar", healthBar);
    r.field("holeSize", holeSize);
    r.field("holeColor", holeColor);
    r.field("maxDecals", maxDecals);
}

void Damageable::onCreate() {
    if (!(maxHealth > 0.0f) || !std::isfinite(maxHealth)) {
        log::warning("Damageable on " + object().name() + " has maxHealth " + std::to_string(maxHealth) +
                     "; using 100. Give it a positive maxHealth.");
        maxHealth = 100.0f;
    }
    health_ = maxHealth;
    showHealth();
}

void Damageable::takeDamage(const DamageInfo& record) { takeDamage(std::span<const DamageInfo>(&record, 1)); }

void Damageable::takeDamage(std::span<const DamageInfo> records) {
    if (records.empty()) return;
    ++deliveries_;
    for (const DamageInfo& record : records) apply(record);
    showHealth();
}

void Damageable::apply(const DamageInfo& record) {
    records_.push_back(record);
    if (std::isfinite(record.amount) && record.amount > 0.0f)
        health_ = std::max(0.0f, health_ - record.amount);
    if (record.damageType != DamageType::Bullet || maxDecals <= 0) return;

    const float size =
        holeSize * (std::isfinite(record.bulletSize) && record.bulletSize > 0.0f ? record.bulletSize : 1.0f);
    decals_.push_back(
        Ref<SceneObject>(&createDecal(transform(), record.hitPoint, record.normal, {size, holeColor})));
    std::erase_if(decals_, [](const Ref<SceneObject>& decal) { return !decal; });
    while (decals_.size() > static_cast<size_t>(maxDecals)) {
        if (decals_.front()) destroy(*decals_.front());
        decals_.erase(decals_.begin());
    }
}

void Damageable::showHealth() {
    if (!healthBar) return;
    Transform& bar = *healthBar;
    glm::vec3 scale = bar.localScale();
    scale.x = health_ / maxHealth;
    bar.setLocalScale(scale);
}

}  // namespace engine::effects
