/*
 * Binds particle settings to their scene-data names and picks random spawn points for new
 * particles. The sampling entry point switches on the shape type and hands over to one sampler per
 * shape, which returns a position and a unit direction in the system's own space. Nothing is kept
 * here between calls; randomness comes from the shared looks generator, so each sample advances
 * it.
 */
#include "engine/media/ParticleModules.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr EnumName kSpaceNames[] = {
    {"Local", static_cast<int64_t>(ParticleSimulationSpace::Local)},
    {"World", static_cast<int64_t>(ParticleSimulationSpace::World)},
};

constexpr EnumName kStopActionNames[] = {
    {"None", static_cast<int64_t>(ParticleStopAction::None)},
    {"Disable", static_cast<int64_t>(ParticleStopAction::Disable)},
    {"Destroy", static_cast<int64_t>(ParticleStopAction::Destroy)},
    {"Callback", static_cast<int64_t>(ParticleStopAction::Callback)},
};

constexpr EnumName kShapeNames[] = {
    {"None", static_cast<int64_t>(ParticleShapeType::None)},
    {"Sphere", static_cast<int64_t>(ParticleShapeType::Sphere)},
    {"Cone", static_cast<int64_t>(ParticleShapeType::Cone)},
    {"Ring", static_cast<int64_t>(ParticleShapeType::Ring)},
};

ParticleSpawnPoint sampleSphere(float radius) {
    // One random point gives both place and direction, so particles fly straight out from the
    // centre. The direction ignores the radius, so a radius of 0 still sprays every way.
    const glm::vec3 inside = random::looks::insideUnitSphere();
    const float length = glm::length(inside);
    // The exact centre has no outward direction; such a particle flies forward.
    const glm::vec3 direction = length > 1e-6f ? inside / length : glm::vec3(0.0f, 0.0f, 1.0f);
    return {inside * radius, direction};
}

ParticleSpawnPoint sampleCone(float angleDegrees, float radius) {
    // Uniform over the base disc; particles further out lean further towards the cone's edge.
    const float turn = random::looks::range(0.0f, glm::two_pi<float>());
    // The square root evens out density, since area grows with the radius squared: a draw of 0.25
    // gives 0.5, so a quarter of the particles fall within half the radius, which holds a quarter
    // of the area.
    const float outward = std::sqrt(random::looks::value());
    // With an angle of 25, a particle halfway out leans 12.5 degrees. The lean follows the
    // fraction, not the distance, so a radius of 0 still gives a full cone from a single point.
    const float lean = glm::radians(std::clamp(angleDegrees, 0.0f, 90.0f)) * outward;
    const glm::vec2 around{std::cos(turn), std::sin(turn)};
    ParticleSpawnPoint point;
    point.position = glm::vec3(around * (outward * radius), 0.0f);
    point.direction = glm::vec3(around * std::sin(lean), std::cos(lean));
    return point;
}

ParticleSpawnPoint sampleRing(float radius) {
    const float turn = random::looks::range(0.0f, glm::two_pi<float>());
    // Already unit length, so it serves as the direction unscaled, even when the radius is 0.
    const glm::vec3 out{std::cos(turn), std::sin(turn), 0.0f};
    return {out * radius, out};
}

}  // namespace

// The unnamed argument only selects the overload by its type; its value is never read.
std::span<const EnumName> enumNames(ParticleSimulationSpace) { return kSpaceNames; }
std::span<const EnumName> enumNames(ParticleStopAction) { return kStopActionNames; }
std::span<const EnumName> enumNames(ParticleShapeType) { return kShapeNames; }

void ParticleMainSettings::reflect(Reflector& r) {
    r.field("duration", duration);
    r.field("looping", looping);
    r.field("playOnAwake", playOnAwake);
    r.field("startDelay", startDelay);
    r.field("startLifetime", startLifetime);
    r.field("startSpeed", startSpeed);
    r.field("startSize", startSize);
    r.field("startColor", startColor);
    r.field("gravityModifier", gravityModifier);
    r.field("simulationSpace", simulationSpace);
    r.field("maxParticles", maxParticles);
    r.field("stopAction", stopAction);
    r.field("useUnscaledTime", useUnscaledTime);
}

void ParticleBurst::reflect(Reflector& r) {
    r.field("time", time);
    r.field("count", count);
    r.field("cycles", cycles);
    r.field("interval", interval);
}

void ParticleEmissionSettings::reflect(Reflector& r) {
    r.field("enabled", enabled);
    r.field("rateOverTime", rateOverTime);
    r.field("bursts", bursts);
}

void ParticleShapeSettings::reflect(Reflector& r) {
    r.field("enabled", enabled);
    r.field("type", type);
    r.field("angle", angle);
    r.field("radius", radius);
}

ParticleSpawnPoint sampleShape(const ParticleShapeSettings& shape) {
    // A disabled shape acts like None: the particle starts at the origin and flies along +Z.
    if (!shape.enabled) return {};
    switch (shape.type) {
        case ParticleShapeType::None: return {};
        case ParticleShapeType::Sphere: return sampleSphere(shape.radius);
        case ParticleShapeType::Cone: return sampleCone(shape.angle, shape.radius);
        case ParticleShapeType::Ring: return sampleRing(shape.radius);
    }
    // Reached only when the type holds a value outside the enumerators.
    return {};
}

}  // namespace engine
