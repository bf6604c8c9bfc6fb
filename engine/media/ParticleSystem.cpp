#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The same pull as the physics world's, so debris falls like bodies do.
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

// Beyond this many steps a steady cohort is aged one by one instead (some eighteen minutes of
// frames: no effect lives that long).
constexpr uint64_t kMostSteadySteps = uint64_t{1} << 16;

// The steps of that length an age summed from 0 takes to reach the lifetime, the sum made
// exactly as a particle's own age is; 0 when it takes more than kMostSteadySteps.
uint64_t countStepsToLive(float step, float lifetime) {
    float age = 0.0f;
    for (uint64_t steps = 1; steps <= kMostSteadySteps; ++steps) {
        age += step;
        if (!(age < lifetime)) return steps;
    }
    return 0;
}

// The same, remembered for the few step and lifetime pairs a game's effects use.
uint64_t stepsToLive(float step, float lifetime) {
    struct Entry {
        float step = 0.0f;
        float lifetime = 0.0f;
        uint64_t steps = 0;
        bool used = false;
    };
    static Entry entries[8];
    static size_t next = 0;
    for (const Entry& e : entries)
        if (e.used && sameBits(e.step, step) && sameBits(e.lifetime, lifetime)) return e.steps;
    Entry& e = entries[next];
    next = (next + 1) % std::size(entries);
    e = {step, lifetime, countStepsToLive(step, lifetime), true};
    return e.steps;
}

}  // namespace

void ParticleSystem::reflect(Reflector& r) {
    r.field("main", main);
    r.field("emission", emission);
    r.field("shape", shape);
    r.field("fadeOut", fadeOut);
    r.field("additive", additive);
}

void ParticleSystem::methods(Methods<ParticleSystem> m) {
    m.add("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::play));
    m.add("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::stop));
    m.add("Clear", &ParticleSystem::clear);
}

void ParticleSystem::onCreate() {
    const std::string where = "ParticleSystem on " + object().path() + ": ";
    if (!(main.duration > 0.0f)) {
        log::warning(where + "duration " + std::to_string(main.duration) +
                     " must be above 0; using 1 second");
        main.duration = 1.0f;
    }
    if (!(main.startLifetime > 0.0f)) {
        log::warning(where + "startLifetime " + std::to_string(main.startLifetime) +
                     " must be above 0; using 1 second");
        main.startLifetime = 1.0f;
    }
    if (main.maxParticles < 0) {
        log::warning(where + "maxParticles " + std::to_string(main.maxParticles) +
                     " cannot be negative; using 0");
        main.maxParticles = 0;
    }
    if (main.startDelay < 0.0f) {
        log::warning(where + "startDelay " + std::to_string(main.startDelay) +
                     " cannot be negative; using 0");
        main.startDelay = 0.0f;
    }
    for (ParticleBurst& burst : emission.bursts) {
        if (burst.count >= 0 && burst.cycles >= 0) continue;
        log::warning(where + "a burst at " + std::to_string(burst.time) +
                     " s has a negative count or cycles; it emits nothing");
        burst.count = 0;
        burst.cycles = std::max(burst.cycles, 0);
    }
}

void ParticleSystem::onEnable() {
    if (main.playOnAwake && state_ == State::Stopped) playSelf();
}

void ParticleSystem::onDisable() {
    state_ = State::Stopped;
    clear();
}

void ParticleSystem::onUpdate() {
    // A stopped system with nothing alive has nothing to move on until it is played again or
    // emits: until then the frame loop need not call it.
    if (state_ == State::Stopped && particleCount() == 0) {
        setUpdateIdle(true);
        return;
    }
    const Clock& clock = world().clock();
    simulate(main.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

void ParticleSystem::play() { play(true); }

void ParticleSystem::play(bool withChildren) {
    playSelf();
    if (!withChildren) return;
    // Systems that are switched off take the run too and show it once they are switched on.
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>(true)) system->playSelf();
}

void ParticleSystem::stop() { stop(false, true); }

void ParticleSystem::stop(bool clearParticles, bool withChildren) {
    stopSelf(clearParticles);
    if (!withChildren) return;
    for (ParticleSystem* system : object().getAllInChildren<ParticleSystem>(true))
        system->stopSelf(clearParticles);
}

void ParticleSystem::clear() {
    particles_.clear();
    cohortAges_.clear();
    cohortLifetimes_.clear();
    cohortCounts_.clear();
    steadyCohorts_.clear();
    steadyFirst_ = 0;
    steadyStepKnown_ = false;
    unsimulatedCount_ = 0;
}

void ParticleSystem::emit(int32_t count) {
    if (count < 0) {
        log::warning("ParticleSystem on " + object().path() + ": cannot emit " + std::to_string(count) +
                     " particles; give a count of 0 or more");
        return;
    }
    spawn(count);
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (state_ != State::Stopped || particleCount() > 0) return true;
    return withChildren && childrenAlive();
}

glm::vec3 ParticleSystem::worldPosition(const Particle& particle) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return transform().transformPoint(particle.position);
}

Color ParticleSystem::currentColor(const Particle& particle) const {
    if (!fadeOut) return particle.startColor;
    Color faded = particle.startColor;
    faded.a *= std::clamp(1.0f - particle.age / particle.lifetime, 0.0f, 1.0f);
    return faded;
}

void ParticleSystem::appendSprites(std::vector<ParticleSprite>& out) const {
    out.reserve(out.size() + particles_.size());
    for (const Particle& p : particles_) out.push_back({worldPosition(p), p.size, currentColor(p), additive});
}

void ParticleSystem::playSelf() {
    if (state_ == State::Playing) return;
    setUpdateIdle(false);
    state_ = State::Playing;
    clock_.restart();
}

void ParticleSystem::stopSelf(bool clearParticles) {
    if (clearParticles) clear();
    if (state_ == State::Playing || state_ == State::Finishing) state_ = State::Stopping;
}

void ParticleSystem::simulate(float seconds) {
    if (!(seconds > 0.0f)) return;
    if (!particles_.empty()) stepParticles(seconds);
    ageUnsimulated(seconds);
    if (state_ == State::Playing) {
        // Most frames of a run emit nothing, and spawning nothing changes nothing.
        if (const int32_t due = clock_.advance(seconds, main, emission); due > 0) spawn(due);
        if (clock_.finished()) state_ = State::Finishing;
    }
    finishWhenDone();
}

void ParticleSystem::stepParticles(float seconds) {
    const glm::vec3 pull = main.simulationSpace == ParticleSimulationSpace::World
                               ? kGravity * main.gravityModifier
                               : transform().inverseTransformDirection(kGravity * main.gravityModifier);
    // One pass over the particles. Order does not matter to the renderer, so a dead particle
    // takes the last one's place; that one, not stepped yet, is stepped in its turn there.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        p.velocity += pull * seconds;
        p.position += p.velocity * seconds;
        if (p.age < p.lifetime) {
            ++i;
            continue;
        }
        p = particles_.back();
        particles_.pop_back();
    }
}

namespace {

float particleDensity = 1.0f;
const StaticReset resetDensity([] { particleDensity = 1.0f; });
bool particlesSimulated = true;
const StaticReset resetSimulated([] { particlesSimulated = true; });

}  // namespace

void ParticleSystem::setDensity(float share) {
    particleDensity = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f;
}

float ParticleSystem::density() { return particleDensity; }

void ParticleSystem::setSimulated(bool on) { particlesSimulated = on; }

void ParticleSystem::ageUnsimulated(float seconds) {
    if (steadyFirst_ < steadyCohorts_.size()) {
        if (!steadyStepKnown_) {
            steadyStep_ = seconds;
            steadyStepKnown_ = true;
            steadyDeathSteps_ = stepsToLive(seconds, steadyLifetime_);
            if (steadyDeathSteps_ == 0) endSteadyRun();
        } else if (!sameBits(seconds, steadyStep_)) {
            endSteadyRun();
        }
    }
    ++agingSteps_;
    if (steadyFirst_ < steadyCohorts_.size() &&
        agingSteps_ - steadyCohorts_[steadyFirst_].bornAtStep >= steadyDeathSteps_)
        dropSteadyDead();
    // Ages add up frame by frame exactly as a simulated particle's do, so a cohort dies in the
    // very frame its particles would have.
    bool anyDied = false;
    for (size_t i = 0; i < cohortAges_.size(); ++i) {
        cohortAges_[i] += seconds;
        anyDied |= !(cohortAges_[i] < cohortLifetimes_[i]);
    }
    if (!anyDied) return;
    for (size_t i = 0; i < cohortAges_.size();) {
        if (cohortAges_[i] < cohortLifetimes_[i]) {
            ++i;
            continue;
        }
        unsimulatedCount_ -= cohortCounts_[i];
        cohortAges_[i] = cohortAges_.back();
        cohortLifetimes_[i] = cohortLifetimes_.back();
        cohortCounts_[i] = cohortCounts_.back();
        cohortAges_.pop_back();
        cohortLifetimes_.pop_back();
        cohortCounts_.pop_back();
    }
}

void ParticleSystem::dropSteadyDead() {
    while (steadyFirst_ < steadyCohorts_.size() &&
           agingSteps_ - steadyCohorts_[steadyFirst_].bornAtStep >= steadyDeathSteps_) {
        unsimulatedCount_ -= steadyCohorts_[steadyFirst_].count;
        ++steadyFirst_;
    }
    if (steadyFirst_ == steadyCohorts_.size()) {
        steadyCohorts_.clear();
        steadyFirst_ = 0;
    } else if (steadyFirst_ >= 64 && steadyFirst_ * 2 >= steadyCohorts_.size()) {
        steadyCohorts_.erase(steadyCohorts_.begin(),
                             steadyCohorts_.begin() + static_cast<std::ptrdiff_t>(steadyFirst_));
        steadyFirst_ = 0;
    }
}

void ParticleSystem::endSteadyRun() {
    // Youngest first, so one running sum gives every cohort its age.
    float age = 0.0f;
    uint64_t aged = 0;
    for (size_t i = steadyCohorts_.size(); i-- > steadyFirst_;) {
        const uint64_t steps = agingSteps_ - steadyCohorts_[i].bornAtStep;
        for (; aged < steps; ++aged) age += steadyStep_;
        cohortAges_.push_back(age);
        cohortLifetimes_.push_back(steadyLifetime_);
        cohortCounts_.push_back(steadyCohorts_[i].count);
    }
    steadyCohorts_.clear();
    steadyFirst_ = 0;
    steadyStepKnown_ = false;
}

void ParticleSystem::addCohort(float lifetime, size_t count) {
    unsimulatedCount_ += count;
    if (steadyFirst_ == steadyCohorts_.size()) {
        steadyCohorts_.clear();
        steadyFirst_ = 0;
        steadyLifetime_ = lifetime;
        steadyStepKnown_ = false;
    }
    if (sameBits(lifetime, steadyLifetime_)) {
        // Made in this frame: a cohort made earlier in it (an emit() before the update) has
        // not aged yet, so the new ones join it.
        if (!steadyCohorts_.empty() && steadyCohorts_.back().bornAtStep == agingSteps_) {
            steadyCohorts_.back().count += count;
        } else {
            steadyCohorts_.push_back({agingSteps_, count});
        }
        return;
    }
    if (!cohortAges_.empty() && cohortAges_.back() == 0.0f && cohortLifetimes_.back() == lifetime) {
        cohortCounts_.back() += count;
        return;
    }
    cohortAges_.push_back(0.0f);
    cohortLifetimes_.push_back(lifetime);
    cohortCounts_.push_back(count);
}

void ParticleSystem::spawn(int32_t count) {
    setUpdateIdle(false);
    if (particleDensity < 1.0f && count > 0) {
        const float wanted = static_cast<float>(count) * particleDensity + densityCarry_;
        count = static_cast<int32_t>(wanted);
        densityCarry_ = wanted - static_cast<float>(count);
    }
    // A full system drops what it cannot hold, as a capped effect should.
    const size_t cap = static_cast<size_t>(std::max(main.maxParticles, 0));
    const size_t live = particleCount();
    if (count <= 0 || live >= cap) return;
    const size_t made = std::min(static_cast<size_t>(count), cap - live);
    const float lifetime = std::max(main.startLifetime, 1e-4f);
    if (!particlesSimulated) {
        addCohort(lifetime, made);
        return;
    }
    const bool inWorld = main.simulationSpace == ParticleSimulationSpace::World;
    for (size_t i = 0; i < made; ++i) {
        const ParticleSpawnPoint point = sampleShape(shape);
        Particle p;
        p.position = inWorld ? transform().transformPoint(point.position) : point.position;
        p.velocity =
            (inWorld ? transform().transformDirection(point.direction) : point.direction) * main.startSpeed;
        p.size = main.startSize;
        p.startColor = main.startColor;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::finishWhenDone() {
    if (state_ != State::Finishing && state_ != State::Stopping) return;
    if (particleCount() > 0 || childrenAlive()) return;
    state_ = State::Stopped;
    performStopAction();
}

namespace {

// A particle system other than `self` alive on `object` or below it, or nullptr. Asked every
// frame while a finished effect waits for its last particles, so it walks the tree in place
// instead of collecting the systems into a list.
const ParticleSystem* anotherAliveIn(const SceneObject& object, const ParticleSystem* self) {
    if (object.isDestroyed() || !object.activeInHierarchy()) return nullptr;
    for (const auto& component : object.components()) {
        if (component->isDestroyed()) continue;
        const auto* system = kindCast<ParticleSystem>(component.get());
        if (system != nullptr && system != self && system->isAlive(false)) return system;
    }
    for (const Transform* child : object.transform().children())
        if (const ParticleSystem* found = anotherAliveIn(child->object(), self)) return found;
    return nullptr;
}

// Whether the walk above from `top` would meet `system` and find it alive: every object from
// the system's up to `top` is there and active.
bool aliveBelow(const SceneObject& top, const ParticleSystem& system, const ParticleSystem* self) {
    if (&system == self || system.isDestroyed() || !system.isAlive(false)) return false;
    for (const SceneObject* object = &system.object();;) {
        if (object->isDestroyed() || !object->activeInHierarchy()) return false;
        if (object == &top) return true;
        const Transform* parent = object->transform().parent();
        if (parent == nullptr) return false;
        object = &parent->object();
    }
}

}  // namespace

bool ParticleSystem::childrenAlive() const {
    // A finished effect usually waits on one longer-lived system below it for many frames:
    // while that one is still alive there, the answer is known without walking the tree.
    if (const ParticleSystem* last = lastAliveBelow_.get();
        last != nullptr && aliveBelow(object(), *last, this))
        return true;
    const ParticleSystem* found = anotherAliveIn(object(), this);
    lastAliveBelow_ = const_cast<ParticleSystem*>(found);
    return found != nullptr;
}

void ParticleSystem::performStopAction() {
    switch (main.stopAction) {
        case ParticleStopAction::None: return;
        case ParticleStopAction::Disable: object().setActive(false); return;
        case ParticleStopAction::Destroy: world().destroy(object()); return;
        case ParticleStopAction::Callback: {
            // A callback may add or remove components; walk a snapshot that notices removals.
            std::vector<Ref<Component>> listeners;
            for (const auto& c : object().components()) listeners.emplace_back(c.get());
            for (const Ref<Component>& c : listeners) {
                if (c && !c->isDestroyed()) c->onParticlesStopped();
            }
            return;
        }
    }
}

}  // namespace engine
