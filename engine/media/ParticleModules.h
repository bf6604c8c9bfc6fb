#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

// The settings of a particle system, grouped as scene data writes them:
// {"main": {...}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
//  "shape": {"type": "Sphere", "radius": 0.5}}.
namespace engine {

// Where live particles are kept: moving with the object, or left behind in the world.
enum class ParticleSimulationSpace { Local, World };
// What a finished system does to its object once its last particle has died.
enum class ParticleStopAction { None, Disable, Destroy, Callback };
// Where new particles appear and which way they fly.
// Ring: on a circle of `radius` in the XY plane, flying straight out from its centre (a shock ring).
enum class ParticleShapeType { None, Sphere, Cone, Ring };

std::span<const EnumName> enumNames(ParticleSimulationSpace);
std::span<const EnumName> enumNames(ParticleStopAction);
std::span<const EnumName> enumNames(ParticleShapeType);

struct ParticleMainSettings {
    float duration = 5.0f;  // seconds of one run (one cycle when looping)
    bool looping = true;
    bool playOnAwake = true;  // plays whenever its object is switched on
    float startDelay = 0.0f;  // seconds between play and the first emission
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;  // world units per second along the shape's direction
    float startSize = 1.0f;   // world units across
    Color startColor;
    float gravityModifier = 0.0f;  // 1 falls as physics bodies do
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int32_t maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useUnscaledTime = false;  // keeps going while the game is paused

    // Names the fields scene data sets.
    void reflect(Reflector& r);
};

// count particles at `time` seconds into each run, repeated `cycles` times `interval` seconds
// apart; cycles 0 repeats for the whole run.
struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 30;
    int32_t cycles = 1;
    float interval = 0.01f;

    // Names the fields scene data sets.
    void reflect(Reflector& r);
};

struct ParticleEmissionSettings {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Names the fields scene data sets.
    void reflect(Reflector& r);
};

struct ParticleShapeSettings {
    bool enabled = true;
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f;  // degrees between the cone's axis (+Z) and its edge
    float radius = 1.0f;  // of the sphere, of the cone's base disc or of the ring

    // Names the fields scene data sets.
    void reflect(Reflector& r);
};

// A new particle's place and unit direction in the system's own space.
struct ParticleSpawnPoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Draws a spawn point from the shape (the seeded generator for looks, apart from the play's).
ParticleSpawnPoint sampleShape(const ParticleShapeSettings& shape);

}  // namespace engine
