/*
 * Plays effects through BaseFXManager's static Make calls and checks what appears in the scene for
 * the different creation modes. effectTemplate builds a switched-off particle tree, and FXStage
 * holds the manager back until its slots are filled. The order matters: create(), fill the slots,
 * start(), then the Make calls. Starting replaces a particle slot's template with a prepared copy,
 * so the tests read the slot again instead of keeping the template.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "toolkit/BaseFXManager.h"
#include "toolkit/ParticlePoolRelease.h"

namespace {

using engine::ParticleStopAction;

// An effect template: a root system and children with first bursts of the given sizes (-1: none).
engine::SceneObject& effectTemplate(engine::test::TestWorld& tw, std::vector<int> bursts,
                                    ParticleStopAction stop = ParticleStopAction::Disable) {
    // The first burst size belongs to the root and the others to children of it, so {10, 4, -1}
    // gives a root and two parts.
    engine::SceneObject& root = tw.create("Spark");
    for (size_t i = 0; i < bursts.size(); ++i) {
        engine::SceneObject& at = i == 0 ? root : tw.create("Part", &root.transform());
        auto& system = at.add<engine::ParticleSystem>();
        system.main.looping = false;
        // Emission and lifetime together last about 0.4 seconds, so advancing a test by one second
        // is enough for the effect to stop.
        system.main.duration = 0.2f;
        system.main.startLifetime = 0.2f;
        system.main.stopAction = stop;
        // With no steady emission the bursts are the only source of particles, which makes exact
        // counts possible.
        system.emission.rateOverTime = 0.0f;
        if (bursts[i] >= 0) system.emission.bursts = {engine::ParticleBurst{0.0f, bursts[i]}};
    }
    // An inactive template is not found by findAll, so the counts in the tests cover only effects
    // that were played.
    root.setActive(false);
    return root;
}

// tw must be declared before holder, whose initializer already creates an object in that world.
struct FXStage {
    engine::test::TestWorld tw;
    engine::SceneObject& holder = tw.create("FX");
    BaseFXManager* manager = nullptr;
    // Slots are set before the manager's creation step, as scene data does.
    void create() {
        // Adding the component to a switched-off object delays its creation step until start()
        // turns the holder on.
        holder.setActive(false);
        manager = &holder.add<BaseFXManager>();
    }
    void start() { holder.setActive(true); }
};

TEST(BaseFXManager, EmitModeReplaysTheOneCopyWithEachSystemsFirstBurst) {
    FXStage s;
    s.create();
    s.manager->hitParticle.prefab = &effectTemplate(s.tw, {10, 4, -1});
    s.manager->hitParticle.creationMode = CreationMode::CACHE_AND_EMIT;
    s.start();
    // One amount is kept per system, in the same order as cachedParticles; the system without a
    // burst gets 0.
    EXPECT_EQ(s.manager->hitParticle.cachedParticleEmissionAmounts, (std::vector<int32_t>{10, 4, 0}));
    BaseFXManager::MakeHitParticle({5, 0, 0});
    engine::SceneObject& copy = *s.manager->hitParticle.prefab;
    EXPECT_EQ(copy.transform().position(), glm::vec3(5, 0, 0));
    // No time has passed since the Make call, so the particles were emitted inside it.
    EXPECT_EQ(s.manager->hitParticle.cachedParticles[0]->particleCount(), 10u);
    EXPECT_EQ(s.manager->hitParticle.cachedParticles[1]->particleCount(), 4u);
    EXPECT_EQ(s.manager->hitParticle.cachedParticles[2]->particleCount(), 0u);
    EXPECT_EQ(&copy.transform().parent()->object(), &s.holder) << "the copy lives under the manager";
}

TEST(BaseFXManager, InstantiatedCopiesRemoveThemselvesWhenTheirParticlesStop) {
    FXStage s;
    s.create();
    s.manager->hitParticle.prefab = &effectTemplate(s.tw, {5});
    s.start();
    // The template was built with Disable, so the manager itself switched the root to Destroy.
    // That is what later removes the played copies.
    EXPECT_EQ(s.manager->hitParticle.rootParticles->main.stopAction, ParticleStopAction::Destroy);
    BaseFXManager::MakeHitParticle({1, 2, 3});
    EXPECT_EQ(s.tw.world().findAll<engine::ParticleSystem>().size(), 1u) << "the prepared copy stays off";
    s.tw.advance(1.0);
    EXPECT_TRUE(s.tw.world().findAll<engine::ParticleSystem>().empty());
}

TEST(BaseFXManager, PooledSlotsWarnOnceThenReuseCopiesFromTheirPool) {
    FXStage s;
    s.create();
    s.manager->collectEndEffect.prefab = &effectTemplate(s.tw, {5});
    s.manager->collectEndEffect.creationMode = CreationMode::INSTANTIATE_POOLED;
    s.manager->collectEndEffect.poolSize = 2;
    s.start();
    EXPECT_TRUE(s.tw.log().contains(engine::log::Level::Warning, "would not have worked with ObjectPool"));
    // The template had no such component; the manager added it to the prepared copy.
    ASSERT_TRUE(s.manager->collectEndEffect.prefab->get<ParticlePoolRelease>());
    BaseFXManager::MakeCollectEndEffect({0, 0, 0});
    auto playing = s.tw.world().findAll<engine::ParticleSystem>();
    ASSERT_EQ(playing.size(), 1u);
    // Kept to recognise the same object later, which works because a pooled copy is switched off
    // and not destroyed.
    engine::SceneObject* first = &playing[0]->object();
    s.tw.advance(1.0);
    EXPECT_FALSE(first->activeSelf()) << "stopped copies go back switched off";
    // No time passes between the three calls, so none of the copies can return to the pool of two
    // and the third has to be made anew.
    for (int i = 0; i < 3; ++i) BaseFXManager::MakeCollectEndEffect({0, 0, 0});
    EXPECT_EQ(s.tw.world().findAll<engine::ParticleSystem>().size(), 3u)
        << "two from the pool, one made anew";
    EXPECT_TRUE(first->activeSelf()) << "a returned copy is handed out again";
}

TEST(BaseFXManager, TracersFloatingTextsAndMissingTemplates) {
    FXStage s;
    s.create();
    engine::SceneObject& tracer = s.tw.create("Tracer");
    tracer.add<engine::LineRenderer>();
    tracer.setActive(false);
    engine::SceneObject& label = s.tw.create("FloatingText");
    label.add<engine::Text>();
    label.setActive(false);
    s.manager->weaponTracer.prefab = &tracer;
    s.manager->floatingText.prefab = &label;
    s.manager->meleeHitParticle.prefab = &effectTemplate(s.tw, {3});
    s.manager->meleeHitParticle.creationMode = CreationMode::CACHE_AND_PLAY;
    s.start();
    // Slots left without a template are reported at start, yet the filled ones below still work.
    EXPECT_TRUE(s.tw.log().contains(engine::log::Level::Error, "having no prefab set"));

    BaseFXManager::MakeWeaponTracer({1, 1, 1}, {0, 0, 2}, {1, 0, 0, 1});
    auto lines = s.tw.world().findAll<engine::LineRenderer>();
    ASSERT_EQ(lines.size(), 1u);
    // The line ends 100 units from its start for a direction of length 2: z runs from 1 to 101.
    EXPECT_EQ(lines[0]->worldPoints(), (std::vector<glm::vec3>{{1, 1, 1}, {1, 1, 101}}));
    BaseFXManager::MakeFloatingText({0, 0, 0}, "+5", {1, 1, 0, 1});
    auto texts = s.tw.world().findAll<engine::Text>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "+5");

    // This slot was left empty, so playing it logs an error and the test carries on.
    BaseFXManager::MakeBloodHitParticle({0, 0, 0});
    EXPECT_TRUE(s.tw.log().contains(engine::log::Level::Error, "The effect (NULL) was not initialized!"));
    BaseFXManager::MakeMeleeHitParticle({2, 0, 0});
    EXPECT_TRUE(s.manager->meleeHitParticle.rootParticles->isPlaying());
}

}  // namespace
