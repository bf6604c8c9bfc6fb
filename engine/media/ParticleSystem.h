#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/ParticleEmissionClock.h"
#include "engine/media/ParticleModules.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    Color startColor;
    float age = 0.0f;       // seconds
    float lifetime = 1.0f;  // seconds
};

// What the renderer draws for one particle: a camera-facing round sprite.
struct ParticleSprite {
    glm::vec3 position{0.0f};  // world space
    float size = 1.0f;         // world units across
    Color color;
    bool additive = false;
};

// A CPU particle effect (muzzle fire, smoke, explosions, splashes), simulated every frame
// while something draws it; a host that draws nothing keeps only each system's clock. States: Stopped;
// Playing (in its start delay or emitting); Finishing (a run that does not loop has ended); Stopping (stop()
// was called). From Finishing or Stopping it turns Stopped once its last particle, and every particle of the
// systems below it, has died, and then performs its stop action. Playing a system also plays the systems on
// its children.
class ParticleSystem : public Component {
public:
    ParticleMainSettings main;
    ParticleEmissionSettings emission;
    ParticleShapeSettings shape;
    // Fades each particle's alpha to 0 over its life.
    bool fadeOut = false;
    // Adds light (fire, sparks) instead of covering what is behind (smoke).
    bool additive = false;

    // Names the fields scene data sets, and the operations it can call: "Play", "Stop", "Clear".
    void reflect(Reflector& r) override;
    static void methods(Methods<ParticleSystem> m);

    // Refuses settings no effect can have, with a warning.
    void onCreate() override;
    // Plays when switched on if playOnAwake says so.
    void onEnable() override;
    // A switched-off system stops at once and drops its particles, without its stop action.
    void onDisable() override;
    void onUpdate() override;

    // Starts a run (and the runs of the systems below it); a playing system keeps its run.
    void play();
    void play(bool withChildren);
    // Stops emitting (also below it); live particles die out unless cleared now.
    void stop();
    void stop(bool clearParticles, bool withChildren = true);
    // Removes every live particle.
    void clear();
    // Emits count particles at once, playing or not (up to maxParticles).
    void emit(int32_t count);

    // Between play() and stop() or the natural end of the run and its particles.
    bool isPlaying() const { return state_ == State::Playing || state_ == State::Finishing; }
    // Emitting now, or about to once the start delay has passed.
    bool isEmitting() const { return state_ == State::Playing; }
    // Has live particles or is still going, counting the systems below it.
    bool isAlive(bool withChildren = true) const;
    // The live particles, for the renderer and for effects that read them. Without simulation
    // the count still holds but the list stays empty.
    size_t particleCount() const { return particles_.size() + unsimulatedCount_; }
    std::span<const Particle> particles() const { return particles_; }
    // Seconds into the current cycle of the run.
    float time() const { return clock_.time(); }

    // Where a live particle is in the world.
    glm::vec3 worldPosition(const Particle& particle) const;
    // A live particle's colour now (faded when fadeOut is on).
    Color currentColor(const Particle& particle) const;
    // Appends a sprite for every live particle, for the renderer.
    void appendSprites(std::vector<ParticleSprite>& out) const;

    // The share (0..1) of every effect's particles that are made, the player's particle density:
    // at 0.25 one particle in four is made, the fractions carried over so a steady rate stays
    // steady. Class-wide; every new world starts at 1.
    static void setDensity(float share);
    static float density();

    // Whether new particles are made and moved (the default), or only kept as groups born in
    // the same frame with their age, for a host that draws nothing: runs, their ends and the
    // stop actions keep the same moments, at a fraction of the cost. Class-wide; every new
    // world starts simulating. Particles made before the switch live out their lives as before.
    static void setSimulated(bool on);

private:
    enum class State { Stopped, Playing, Finishing, Stopping };

    void playSelf();
    void stopSelf(bool clearParticles);
    void simulate(float seconds);
    void stepParticles(float seconds);
    void spawn(int32_t count);
    void finishWhenDone();
    bool childrenAlive() const;
    void performStopAction();
    void ageUnsimulated(float seconds);

    State state_ = State::Stopped;
    ParticleEmissionClock clock_;
    std::vector<Particle> particles_;
    void addCohort(float lifetime, size_t count);
    void endSteadyRun();
    void dropSteadyDead();

    // Particles made without simulation, as cohorts: those born in the same frame with the same
    // lifetime age and die together. One entry per cohort in each list, the ages apart so that
    // ageing them all is one tight loop.
    std::vector<float> cohortAges_;
    std::vector<float> cohortLifetimes_;
    std::vector<size_t> cohortCounts_;
    size_t unsimulatedCount_ = 0;  // the particles in every cohort (both kinds)
    // Cohorts of one lifetime born while every step since has had the same length. Each one's
    // age after k such steps is the same sum, so none is aged one by one: they die in birth
    // order, each once it has lived steadyDeathSteps_ steps. A step of another length ends the
    // run and hands its cohorts to the lists above with the ages they would have had.
    struct SteadyCohort {
        uint64_t bornAtStep;
        size_t count;
    };
    std::vector<SteadyCohort> steadyCohorts_;
    size_t steadyFirst_ = 0;  // the oldest live one; those before it have died
    float steadyLifetime_ = 0.0f;
    float steadyStep_ = 0.0f;
    bool steadyStepKnown_ = false;  // the run's step is the first one after its first cohort
    uint64_t steadyDeathSteps_ = 0;
    uint64_t agingSteps_ = 0;  // every ageing step this system has taken
    // The system below this one last found alive by childrenAlive.
    mutable Ref<ParticleSystem> lastAliveBelow_;
    // The part of a particle that a density below 1 has not made yet.
    float densityCarry_ = 0.0f;
};

}  // namespace engine
