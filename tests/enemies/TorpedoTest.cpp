/*
 * Follows a torpedo through its two ends: running into the player's boat, which costs health but
 * leaves it listed, and being shot, which removes it and counts towards the win. The fixture
 * supplies what a hit or kill sets off, namely a splash template and a blast sound reached through
 * the game manager. Results are read from the health manager, the level's list, the spawned splash
 * and the audio recorder. Removal takes a few steps after the shot, so tests step on before
 * checking it.
 */
#include <string>

#include "enemies/EnemiesBlastSoundManager.h"
#include "enemies/TorpedoRocket.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/tween/TweenAnimation.h"
#include "flow/SwipeRotate.h"
#include "tests/enemies/EnemyScene.h"

namespace {

// Adds a blast sound and a splash template to the enemy scene, so the effects of a hit or kill can
// be observed.
struct TorpedoTest : EnemyScene {
    void SetUp() override {
        // The base scene comes first, because it creates the game manager that receives the blast
        // sound below.
        EnemyScene::SetUp();
        // The scale of 3 makes resizing visible: the tests expect 2 after a boat hit and 3 / 2.3,
        // about 1.304, after a kill.
        addTemplate("Splash", R"({"name": "Splash", "transform": {"scale": [3, 3, 3]}})");
        engine::SceneObject& sounds = tw.create("BlastSound");
        blasts = &sounds.add<EnemiesBlastSoundManager>();
        auto& speaker = sounds.add<engine::AudioSource>();
        // The speaker stays silent on its own, so the recorder holds only sounds that were asked
        // for.
        speaker.playOnAwake = false;
        blasts->shootSound = &speaker;
        // With a single entry, whichever sound is picked must be blast_big.
        blasts->sounds = {{"blast_big"}};
        game->BlastSound = &sounds;
    }

    // A listed torpedo running along +Z from the origin with its fire effect and two trails.
    TorpedoRocket& torpedo() {
        // The speed is left at the component's own value, which the boat test expects to be 135
        // units a second.
        engine::SceneObject& object = enemy("Torpedo", {0, 0, 0});
        makeTouchable(object);
        auto& rocket = object.add<TorpedoRocket>();
        rocket.canTransform = true;
        rocket.selfDestructionExplosion.name = "Splash";
        engine::SceneObject& fire = tw.create("Fire", &object.transform());
        fire.setActive(false);
        rocket.fireEffect = &fire;
        rocket.trail1 = &tw.create("Trail1", &object.transform());
        rocket.trail2 = &tw.create("Trail2", &object.transform());
        return rocket;
    }

    EnemiesBlastSoundManager* blasts = nullptr;
};

TEST_F(TorpedoTest, ReachingTheBoatHurtsOncePerEntryAndTheTorpedoRunsOn) {
    engine::SceneObject& rig = tw.create("GunRig");
    rig.add<SwipeRotate>();
    auto& shake = rig.add<engine::tween::TweenAnimation>();
    shake.kind = engine::tween::AnimationKind::LocalMove;
    shake.endValue = {0, 1, 0};
    shake.duration = 0.5f;
    // The animation does not start by itself, so a raised rig proves that the hit played it.
    shake.playOnStart = false;
    TorpedoRocket& rocket = torpedo();
    // The boat fills z = 90 to 110 and the buoy 39 to 41. One second carries the torpedo through
    // both to about 135, so exactly one hit shows that the buoy does no harm and that staying
    // inside the boat does not hurt again.
    triggerVolume("PlayerBoat", {0, 0, 100}, {20, 20, 20});
    triggerVolume("Buoy", {0, 0, 40}, {20, 20, 2});
    tw.step();
    tw.advance(1.0);
    EXPECT_NEAR(rocket.transform().position().z, 135.0f, 3.0f) << "135 units a second, through the boat";
    EXPECT_FLOAT_EQ(playerHits(), 1.0f);
    engine::SceneObject* splash = tw.world().findObject("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->transform().position().y, 20.0f, 1e-4f) << "shown above the water";
    EXPECT_NEAR(splash->transform().localScale().x, 2.0f, 1e-5f);
    EXPECT_GT(rig.transform().localPosition().y, 0.0f) << "the gun rig's hit animation played";

    rocket.transform().setPosition({0, 0, 0});
    tw.advance(1.0);
    EXPECT_FLOAT_EQ(playerHits(), 2.0f) << "a second entry, a second hit";
    EXPECT_EQ(level().EnemyAeroplanesList.size(), 1u) << "reaching the boat does not count as a kill";
}

TEST_F(TorpedoTest, AShotTorpedoLeavesItsTrailsBlowsUpAndIsCountedOff) {
    level().totalTargets = 2;
    TorpedoRocket& rocket = torpedo();
    // A second listed enemy remains after the kill, so the level must not be completed; with two
    // targets one kill takes half of the opponent's health.
    enemy("Plane", {0, 100, 0});
    engine::Ref<engine::SceneObject> alive(&rocket.object());
    engine::Ref<engine::SceneObject> trail(rocket.trail1);
    // Holds the torpedo still, so nothing but the shot can end it.
    rocket.canTransform = false;
    tw.step();

    rocket.DestryTheRocket();
    EXPECT_EQ(trail->transform().parent(), nullptr) << "the trails stay behind at once";
    tw.step(3);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(trail);
    ASSERT_EQ(level().EnemyAeroplanesList.size(), 1u);
    EXPECT_FLOAT_EQ(health->opponentCurrentHealth, 0.5f);
    engine::SceneObject* splash = tw.world().findObject("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->transform().localScale().x, 3.0f / 2.3f, 1e-5f);
    EXPECT_EQ(engine::AudioSystem::of(tw.world()).recorder().count("blast_big"), 1u);
    EXPECT_EQ(completes, 0);
}

TEST_F(TorpedoTest, ATorpedoShotWithNoTargetsLeftWinsTheLevelOnce) {
    level().totalTargets = 0;
    TorpedoRocket& rocket = torpedo();
    tw.step();
    // A share of 0.1 tells one kill from two: one leaves 0.9, two would leave 0.8.
    health->opponentHeathDecrease = 0.1f;
    rocket.DestryTheRocket();
    // The second call comes before any step, while the torpedo still exists, and must change
    // nothing.
    rocket.DestryTheRocket();
    tw.step(3);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(health->opponentCurrentHealth, 0.9f) << "counted once";
}

TEST_F(TorpedoTest, AnEmptySoundListIsReportedAndNothingPlays) {
    blasts->sounds.clear();
    tw.step();
    blasts->PlayReload();
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "No sounds assigned to the list."));
    EXPECT_TRUE(engine::AudioSystem::of(tw.world()).recorder().plays().empty());
}

}  // namespace
