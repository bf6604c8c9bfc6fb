/*
 * Checks particle effects from the emission count up to whole scenes: first the emission clock by
 * itself, then systems on objects in a test world that the tests step by hand. Short bursts are
 * played out to see when particles are made, when they die and when the stop action runs, which
 * has to wait for the particles of the system and its children. Density and the simulated switch
 * are static, so a test that changes one puts it back at its end. Refs watch objects that an
 * effect may destroy, since a plain reference would dangle.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/media/ParticleEmissionClock.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Registration.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleStopAction;
using engine::ParticleSystem;
using engine::Ref;
using engine::SceneObject;

TEST(ParticleEmissionClockTest, CountsRateBurstsDelayAndLoops) {
    struct Case {
        const char* what;
        float duration;
        bool looping;
        float startDelay;
        float rate;
        std::vector<ParticleBurst> bursts;
        int steps;  // of a quarter second each
        int expected;
        bool finished;
    };
    // Rate: 4 steps of 0.25 s at 10 a second are 2.5 particles a step, so the fraction has to be
    // carried over to reach 10. Loops: 10 steps are 2.5 s, in which a one-second cycle starts at
    // 0, 1 and 2, giving 3 * 5 = 15. Cycles 0 with an interval of 0.25 s fires at 0, 0.25, 0.5 and
    // 0.75 and not again at the end of the run, giving 4.
    const Case cases[] = {
        {"rate over one second", 5, false, 0, 10, {}, 4, 10, false},
        {"burst repeated three times", 5, false, 0, 0, {{0.0f, 5, 3, 0.1f}}, 2, 15, false},
        {"nothing during the start delay", 5, false, 0.5f, 0, {{0.0f, 4, 1, 0.1f}}, 1, 0, false},
        {"burst once the start delay is over", 5, false, 0.5f, 0, {{0.0f, 4, 1, 0.1f}}, 3, 4, false},
        {"looping re-arms bursts every cycle", 1, true, 0, 0, {{0.0f, 5, 1, 0.1f}}, 10, 15, false},
        {"a run that does not loop ends", 1, false, 0, 10, {}, 12, 10, true},
        {"a burst after the duration never fires", 1, false, 0, 0, {{1.5f, 9, 1, 0.1f}}, 12, 0, true},
        {"cycles 0 repeats through the run", 1, false, 0, 0, {{0.0f, 1, 0, 0.25f}}, 8, 4, true},
    };
    for (const Case& c : cases) {
        engine::ParticleMainSettings main;
        main.duration = c.duration;
        main.looping = c.looping;
        main.startDelay = c.startDelay;
        engine::ParticleEmissionSettings emission;
        emission.rateOverTime = c.rate;
        emission.bursts = c.bursts;
        engine::ParticleEmissionClock clock;
        int emitted = 0;
        for (int i = 0; i < c.steps; ++i) emitted += clock.advance(0.25f, main, emission);
        EXPECT_EQ(emitted, c.expected) << c.what;
        EXPECT_EQ(clock.finished(), c.finished) << c.what;
    }
}

// Counts the stop callbacks its object receives.
class StopListener : public engine::Component {
public:
    int calls = 0;
    void onParticlesStopped() override { ++calls; }
};

struct ParticleSystemTest : ::testing::Test {
    // The scenes name their components by type, so the types must be in the registry before
    // buildScene reads them. This runs again for each test on the same global registry.
    void SetUp() override { engine::media::registerComponents(engine::ComponentRegistry::global()); }

    // A single burst of ten short-lived particles that does not loop.
    ParticleSystem& makeBurst(const char* name, ParticleStopAction stopAction, float lifetime = 0.5f) {
        ParticleSystem& system = tw.create(name).add<ParticleSystem>();
        system.main.duration = 0.2f;
        system.main.looping = false;
        system.main.startLifetime = lifetime;
        system.main.stopAction = stopAction;
        system.emission.rateOverTime = 0;
        system.emission.bursts = {{0.0f, 10, 1, 0.1f}};
        return system;
    }

    engine::test::TestWorld tw;
};

TEST_F(ParticleSystemTest, BurstFromSceneDataDestroysItsObjectOnceItsParticlesHaveDied) {
    tw.buildScene(R"({"objects": [{"name": "Blast", "components": [{"type": "ParticleSystem",
        "main": {"duration": 0.5, "looping": false, "startLifetime": 1, "stopAction": "Destroy"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
        "shape": {"type": "Sphere", "radius": 0.5}}]}]})");
    Ref<ParticleSystem> system = tw.world().findFirst<ParticleSystem>();
    ASSERT_TRUE(system);
    tw.step();
    EXPECT_EQ(system->particleCount(), 12u);
    // The burst came in the first step and its particles live 1 s, so at a little over 0.9 s they
    // are still there although the 0.5 s run has ended. The next 0.2 s takes them past their
    // lifetime, and the Destroy action follows.
    tw.advance(0.9);
    ASSERT_TRUE(system) << "particles still alive keep the effect";
    EXPECT_TRUE(system->isAlive());
    tw.advance(0.2);
    EXPECT_FALSE(system);
}

TEST_F(ParticleSystemTest, ARingShapeSpreadsFlatFromItsCircle) {
    tw.buildScene(R"({"objects": [{"name": "ShockRing", "components": [{"type": "ParticleSystem",
        "main": {"duration": 0.5, "looping": false, "startLifetime": 1, "startSpeed": 10, "simulationSpace": "World"},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24}]},
        "shape": {"type": "Ring", "radius": 2}}]}]})");
    Ref<ParticleSystem> system = tw.world().findFirst<ParticleSystem>();
    ASSERT_TRUE(system);
    tw.step();
    const float radiusBefore = 2.0f;
    // At speed 10 a particle travels about 2 in 0.2 s, from the circle at radius 2 to about 4; the
    // bound of 3.5 leaves room for the frame steps. The lifetime of 1 s keeps all 24 alive.
    tw.advance(0.2);
    ASSERT_EQ(system->particleCount(), 24u);
    for (const engine::Particle& p : system->particles()) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-4f) << "flat, in the ring's plane";
        EXPECT_GT(glm::length(glm::vec2(p.position)), radiusBefore + 1.5f) << "flying out from the circle";
    }
}

TEST_F(ParticleSystemTest, StopActionsRunOnceWhenTheRunIsOver) {
    struct Case {
        ParticleStopAction action;
        bool activeAfter;
        int callbacks;
    };
    const Case cases[] = {
        {ParticleStopAction::None, true, 0},
        {ParticleStopAction::Disable, false, 0},
        {ParticleStopAction::Callback, true, 1},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = makeBurst("Effect", c.action);
        SceneObject& object = system.object();
        const StopListener& listener = object.add<StopListener>();
        // Emission ends at 0.2 s but the particles live 0.5 s, so at 0.4 s the action must not
        // have run. By 1.4 s it has had many frames in which to run a second time, which the exact
        // callback count would show.
        tw.advance(0.4);
        EXPECT_TRUE(object.activeSelf()) << static_cast<int>(c.action) << ": not before the particles die";
        tw.advance(1.0);
        EXPECT_EQ(object.activeSelf(), c.activeAfter) << static_cast<int>(c.action);
        EXPECT_EQ(listener.calls, c.callbacks) << static_cast<int>(c.action);
        EXPECT_FALSE(system.isPlaying());
        tw.world().destroyNow(object);
    }
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsEmittingAndNeverStops) {
    ParticleSystem& system = tw.create("Smoke").add<ParticleSystem>();
    system.main.duration = 1.0f;
    system.main.startLifetime = 0.5f;
    system.main.stopAction = ParticleStopAction::Destroy;
    Ref<SceneObject> object(system.object());
    tw.advance(5.0);
    ASSERT_TRUE(object);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_GT(system.particleCount(), 0u);

    system.stop();
    EXPECT_FALSE(system.isPlaying());
    tw.advance(1.0);
    EXPECT_FALSE(object) << "a stopped system performs its stop action once its particles are gone";
}

TEST_F(ParticleSystemTest, EmitAddsParticlesUpToTheCap) {
    ParticleSystem& system = tw.create("Sparks").add<ParticleSystem>();
    system.main.playOnAwake = false;
    system.stop(true);
    system.emit(7);
    EXPECT_EQ(system.particleCount(), 7u) << "emit works on a stopped system";
    // Seven are there already, so the second emit has room for two of its seven.
    system.main.maxParticles = 9;
    system.emit(7);
    EXPECT_EQ(system.particleCount(), 9u);
    system.emit(-1);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "cannot emit -1"));
}

TEST_F(ParticleSystemTest, ALowerDensityMakesItsShareOfEveryEffectsParticles) {
    struct Case {
        float density;
        int emits;  // emit(1) this many times
        size_t expected;
    };
    // Single particles add up: a quarter density makes one particle in every four asked for.
    for (const Case& c : {Case{1.0f, 10, 10}, Case{0.25f, 10, 2}, Case{0.25f, 100, 25}, Case{0.5f, 7, 3}}) {
        // The density is static and holds for all systems. A share is not rounded for each call,
        // or emit(1) at 0.25 would make none at all: ten calls add up to 2.5 and give 2, seven
        // calls at 0.5 add up to 3.5 and give 3.
        ParticleSystem::setDensity(c.density);
        ParticleSystem& system = tw.create("Sparks").add<ParticleSystem>();
        system.main.playOnAwake = false;
        system.main.maxParticles = 1000;
        system.stop(true);
        for (int i = 0; i < c.emits; ++i) system.emit(1);
        EXPECT_EQ(system.particleCount(), c.expected) << c.density << " x " << c.emits;
    }
    // Falling back to 1 also restores the shared density for the tests that run after this one.
    ParticleSystem::setDensity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ParticleSystem::density(), 1.0f) << "a density that is not a number makes every particle";
}

TEST_F(ParticleSystemTest, GravityPullsDownAndSimulationSpaceDecidesWhetherParticlesFollow) {
    struct Case {
        engine::ParticleSimulationSpace space;
        float expectedX;
    };
    const Case cases[] = {{engine::ParticleSimulationSpace::World, 0.0f},
                          {engine::ParticleSimulationSpace::Local, 20.0f}};
    for (const Case& c : cases) {
        ParticleSystem& system = tw.create("Debris").add<ParticleSystem>();
        system.stop(true);
        system.main.startSpeed = 0;
        system.main.startLifetime = 10;
        system.main.gravityModifier = 1;
        system.main.simulationSpace = c.space;
        system.shape.type = engine::ParticleShapeType::None;
        system.emit(1);
        // Moved after the emit: a World particle keeps x = 0 while a Local one goes along to 20.
        // Falling from rest for 1 s gives 0.5 * 9.8 * 1 = 4.9 down; the tolerance of 0.2 allows
        // for stepping in frames.
        system.transform().setPosition({20, 0, 0});
        tw.advance(1.0);
        ASSERT_EQ(system.particleCount(), 1u);
        const glm::vec3 at = system.worldPosition(system.particles()[0]);
        EXPECT_NEAR(at.y, -4.9f, 0.2f) << "one second of free fall";
        EXPECT_NEAR(at.x, c.expectedX, 1e-4f) << "world particles stay where they were made";
        tw.world().destroyNow(system.object());
    }
}

TEST_F(ParticleSystemTest, ParentPlaysItsChildrenAndWaitsForThemBeforeItsStopAction) {
    ParticleSystem& parent = makeBurst("Explosion", ParticleStopAction::Destroy, 0.2f);
    ParticleSystem& child = tw.create("Smoke", &parent.transform()).add<ParticleSystem>();
    child.main.looping = false;
    child.main.duration = 0.2f;
    child.main.startLifetime = 1.0f;
    parent.main.playOnAwake = false;
    child.main.playOnAwake = false;
    // Stopping the parent reaches the child too, so neither plays until the call below starts both
    // through the parent.
    parent.stop(true);
    EXPECT_FALSE(child.isPlaying());

    Ref<SceneObject> effect(parent.object());
    parent.call("Play");
    EXPECT_TRUE(child.isPlaying());
    // At 0.6 s the parent's particles, with 0.2 s to live, are gone, while the child's, made in
    // the first 0.2 s, live to between 1.0 and 1.2 s. The parent's Destroy has to wait for those;
    // by 1.6 s nothing holds it back.
    tw.advance(0.6);
    EXPECT_GT(child.particleCount(), 0u);
    ASSERT_TRUE(effect) << "the smoke is still in the air";
    tw.advance(1.0);
    EXPECT_FALSE(effect);
}

// Notes the frame its object's stop callback came in.
class StopFrameListener : public engine::Component {
public:
    // Stays -1 until the callback comes, so a test can tell that it has not come yet.
    int64_t frame = -1;
    void onParticlesStopped() override { frame = world().clock().frameCount; }
};

// Plays the same effect twice, with simulation on and with it off, and compares the particle
// counts after each frame and the frame of the stop callback. Without simulation, deaths still
// have to follow changing frame lengths and lifetimes, which the later cases vary.
TEST_F(ParticleSystemTest, WithoutSimulationEveryRunEndsInTheSameFrameWithTheSameCounts) {
    struct Case {
        const char* what;
        float rate;
        int32_t maxParticles;
        int stopAtFrame;                // -1 lets the run end by itself
        int32_t emitted;                // emit() on top, on the first frame
        int slowerFromFrame = -1;       // frames from then on are longer
        int longerLivesFromFrame = -1;  // particles made from then on live longer
    };
    const Case cases[] = {
        {"a burst", 0.0f, 1000, -1, 0},
        {"a steady rate", 37.0f, 1000, -1, 0},
        {"a rate stopped early", 37.0f, 1000, 20, 0},
        {"a capped rate and an emit", 90.0f, 12, -1, 5},
        {"frames that get longer while particles live", 37.0f, 1000, -1, 0, 9},
        {"frames that get longer at once", 37.0f, 1000, -1, 0, 0},
        {"lifetimes that change while particles live", 37.0f, 1000, -1, 0, -1, 7},
        {"lifetimes and frames that both change", 37.0f, 1000, -1, 0, 13, 7},
    };
    struct Run {
        std::vector<size_t> counts;  // the parent's and the child's, frame by frame
        int64_t stopFrame = -1;      // counted from the run's first frame
    };
    for (const Case& c : cases) {
        Run runs[2];
        for (const bool simulated : {true, false}) {
            ParticleSystem::setSimulated(simulated);
            ParticleSystem& parent = makeBurst("Explosion", ParticleStopAction::Callback, 0.35f);
            parent.main.maxParticles = c.maxParticles;
            parent.emission.rateOverTime = c.rate;
            ParticleSystem& child = tw.create("Smoke", &parent.transform()).add<ParticleSystem>();
            child.main.looping = false;
            child.main.duration = 0.3f;
            child.main.startLifetime = 0.8f;
            const StopFrameListener& listener = parent.object().add<StopFrameListener>();
            // Comes before the first frame and counts against the cap: with 12 allowed, the 5
            // emitted here leave room for 7 more when the burst of ten comes.
            parent.emit(c.emitted);
            // The world's clock runs on from case to case, so frames are compared by their
            // distance from this one.
            const int64_t firstFrame = tw.world().clock().frameCount;
            Run& run = runs[simulated ? 0 : 1];
            for (int frame = 0; frame < 120; ++frame) {
                if (frame == c.stopAtFrame) parent.stop();
                // Frame 7 is about 0.12 s in, within the 0.2 s of emission, so particles of 0.35 s
                // and of 0.55 s are in the air together.
                if (frame == c.longerLivesFromFrame) parent.main.startLifetime = 0.55f;
                // The check for 0 or more is needed because -1 is below every frame number and
                // would otherwise make all frames long; 0 makes them long from the start.
                tw.step(1, frame >= c.slowerFromFrame && c.slowerFromFrame >= 0 ? 1.0 / 45.0 : 1.0 / 60.0);
                run.counts.push_back(parent.particleCount());
                run.counts.push_back(child.particleCount());
            }
            // Read before the object and its listener are destroyed. Had the callback not come, -1
            // less the first frame is negative and fails the check for above 0, so two runs that
            // both never stopped cannot pass as equal.
            run.stopFrame = listener.frame - firstFrame;
            tw.world().destroyNow(parent.object());
        }
        EXPECT_GT(runs[0].stopFrame, 0) << c.what;
        EXPECT_EQ(runs[0].stopFrame, runs[1].stopFrame) << c.what;
        EXPECT_EQ(runs[0].counts, runs[1].counts) << c.what;
    }
    ParticleSystem::setSimulated(true);
}

TEST_F(ParticleSystemTest, ASystemThatHasGoneIdlePlaysAgainOnTime) {
    for (const bool simulated : {true, false}) {
        ParticleSystem::setSimulated(simulated);
        ParticleSystem& used = makeBurst("Used", ParticleStopAction::Callback);
        tw.advance(2.0);
        ASSERT_FALSE(used.isAlive()) << "its first run is over";
        // Added after the first run has ended, so it notes only the callback of the second.
        const StopFrameListener& usedListener = used.object().add<StopFrameListener>();

        ParticleSystem& fresh = makeBurst("Fresh", ParticleStopAction::Callback);
        const StopFrameListener& freshListener = fresh.object().add<StopFrameListener>();
        for (ParticleSystem* system : {&used, &fresh}) {
            system->main.startDelay = 0.1f;
            system->stop(true);
            system->play();
        }
        std::vector<size_t> usedCounts, freshCounts;
        for (int frame = 0; frame < 60; ++frame) {
            tw.step();
            usedCounts.push_back(used.particleCount());
            freshCounts.push_back(fresh.particleCount());
        }
        EXPECT_EQ(usedCounts, freshCounts) << "simulated " << simulated;
        // Entry 4 follows five steps and entry 6 seven. The one between them is compared between
        // the two systems but not held to a number.
        EXPECT_EQ(usedCounts[4], 0u) << "simulated " << simulated << ": not before the delay";
        EXPECT_EQ(usedCounts[6], 10u) << "simulated " << simulated;
        EXPECT_GT(usedListener.frame, 0) << "simulated " << simulated;
        EXPECT_EQ(usedListener.frame, freshListener.frame) << "simulated " << simulated;
        // Particles emitted by hand into a stopped, empty system still age and die.
        tw.advance(2.0);
        ASSERT_EQ(used.particleCount(), 0u);
        used.emit(3);
        tw.step();
        EXPECT_EQ(used.particleCount(), 3u) << "simulated " << simulated;
        tw.advance(2.0);
        EXPECT_EQ(used.particleCount(), 0u) << "simulated " << simulated << ": they die on time";
        tw.world().destroyNow(used.object());
        tw.world().destroyNow(fresh.object());
    }
    ParticleSystem::setSimulated(true);
}

TEST_F(ParticleSystemTest, AParentStopsWaitingAsSoonAsTheSystemItWaitsOnIsGoneFromBelowIt) {
    struct Case {
        const char* what;
        void (*change)(engine::World& world, ParticleSystem& child);
    };
    const Case cases[] = {
        {"switched off", [](engine::World&, ParticleSystem& c) { c.object().setActive(false); }},
        {"disabled", [](engine::World&, ParticleSystem& c) { c.setEnabled(false); }},
        {"moved elsewhere", [](engine::World&, ParticleSystem& c) { c.transform().setParent(nullptr); }},
        {"destroyed", [](engine::World& w, ParticleSystem& c) { w.destroyNow(c.object()); }},
    };
    for (const Case& c : cases) {
        ParticleSystem& parent = makeBurst("Explosion", ParticleStopAction::Callback, 0.2f);
        ParticleSystem& child = tw.create("Smoke", &parent.transform()).add<ParticleSystem>();
        child.main.looping = false;
        child.main.duration = 0.2f;
        child.main.startLifetime = 2.0f;
        const StopFrameListener& listener = parent.object().add<StopFrameListener>();
        Ref<SceneObject> smoke(child.object());
        tw.advance(0.6);
        ASSERT_EQ(parent.particleCount(), 0u) << c.what;
        ASSERT_TRUE(child.isAlive()) << c.what;
        EXPECT_EQ(listener.frame, -1) << c.what << ": the parent waits for the smoke";
        c.change(tw.world(), child);
        // One step only: the parent must notice the change in the very next frame, not when the
        // child's particles would have died.
        tw.step();
        EXPECT_EQ(listener.frame, tw.world().clock().frameCount) << c.what;
        tw.world().destroyNow(parent.object());
        // Moved elsewhere, the child no longer goes with its parent and must be destroyed here;
        // the Ref is false where it is already gone.
        if (smoke) tw.world().destroyNow(*smoke);
    }
}

}  // namespace
