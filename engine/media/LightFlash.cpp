/*
 * Turns each flash's age into an ambient glow. Enabling resets the age, updates add game time to
 * it, and the sum over enabled flashes is capped per channel.
 */
#include "engine/media/LightFlash.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void LightFlash::reflect(Reflector& r) {
    r.field("color", color);
    r.field("strength", strength);
    r.field("range", range);
    r.field("seconds", seconds);
}

void LightFlash::onEnable() { age_ = 0.0f; }

void LightFlash::onUpdate() { age_ += time::deltaTime(); }

glm::vec3 LightFlash::glow(const glm::vec3& eye) const {
    if (seconds <= 0.0f || age_ >= seconds) return glm::vec3(0.0f);
    const float left = 1.0f - age_ / seconds;
    const float distance = glm::length(transform().position() - eye);
    // Distances under one unit count as one, which avoids dividing by zero at the camera. With
    // range 120, a flash 240 units away gets 0.5, and from 60 units inward it stays at 2.
    const float nearness = std::min(2.0f, range / std::max(distance, 1.0f));
    return glm::vec3(color.r, color.g, color.b) * (strength * left * left * nearness);
}

glm::vec3 LightFlash::totalGlow(World& world, const glm::vec3& eye) {
    glm::vec3 total(0.0f);
    for (const LightFlash* flash : world.findAll<LightFlash>()) {
        if (flash->enabled()) total += flash->glow(eye);
    }
    // However many blasts at once, the scene is lit, not washed out.
    return glm::min(total, glm::vec3(1.2f));
}

}  // namespace engine
