/*
 * Checks what a mission's outcome does to the objects still in the scene, using a small world
 * built by OutcomeScene. The tests fill the lists and slots of the current level with bases,
 * enemies, a soldier or a gun, then trigger hits or the outcome through the health managers and
 * advance time in small steps. Effects are delayed, so many checks sit just before and just after
 * the moment they are due. Objects expected to disappear are held through Ref, which tests false
 * once its target is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ShootingFromAeroplane.h"
#include "enemies/TorpedoRocket.h"
#include "engine/core/World.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenPath.h"
#include "health/BaseHealthManager.h"
#include "health/SinkingGun.h"
#include "tests/health/OutcomeScene.h"
#include "weapons/Registration.h"
#include "weapons/WeaponBase.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Call start() before base(): it creates the world and sets the level manager that base() writes
// to, and a second start() would discard objects made earlier.
struct OutcomeEffects : OutcomeScene {
    void SetUp() override { OutcomeScene::SetUp(); }

    // A base whose health manager (with or without an explosion) sits on it or on a child.
    SceneObject& base(const std::string& name, bool onChild, bool withExplosion) {
        SceneObject& object = tw->create(name);
        SceneObject& carrier = onChild ? tw->create(name + "Hull", &object.transform()) : object;
        auto& baseHealth = carrier.add<BaseHealthManager>();
        if (withExplosion) {
            // The blast hangs under the base object, even when the health manager is on the hull
            // child. It would therefore be destroyed with the base unless it is detached first.
            auto& blast = tw->create(name + "Blast", &object.transform()).add<engine::ParticleSystem>();
            // Kept silent from the start, so a later isPlaying() can only mean that the
            // destruction started it.
            blast.main.playOnAwake = false;
            blast.stop(true);
            baseHealth.explosionParticle = blast;
        }
        // The level lists the base object itself, never the hull, so code walking the list has to
        // search the children for a health manager.
        levels->currentLevel.PlayerBaseList.push_back(&object);
        return object;
    }
};

TEST_F(OutcomeEffects, TheDefeatBlowsUpTheBasesWithAnExplosionAtOnce) {
    start(5, 1250.0f);
    const Ref<SceneObject> own(&base("Own", false, true));
    const Ref<SceneObject> child(&base("Child", true, true));
    const Ref<SceneObject> quiet(&base("Quiet", false, false));
    // Two managers compete here: the one on the base has no explosion, the one on the MixedHull2
    // child has. The base survives only if the search ends at its own manager.
    SceneObject& mixed = base("Mixed", false, false);
    auto& childBlast = tw->create("MixedHullBlast", &tw->create("MixedHull", &mixed.transform()).transform())
                           .add<engine::ParticleSystem>();
    tw->create("MixedHull2", &mixed.transform()).add<BaseHealthManager>().explosionParticle = childBlast;
    const Ref<SceneObject> mixedRef(&mixed);
    // A listed base with no health manager at all must be passed over.
    const Ref<SceneObject> bare(&tw->create("Bare"));
    levels->currentLevel.PlayerBaseList.push_back(bare);
    // Taken before the defeat, because the base and its manager are gone afterwards.
    const Ref<engine::ParticleSystem> ownBlast = own->get<BaseHealthManager>()->explosionParticle;

    health->UpdatePlayerHealth();
    tw->step();
    EXPECT_FALSE(own);
    EXPECT_FALSE(child) << "a child's health manager counts when the base has none";
    EXPECT_TRUE(quiet) << "no explosion, left alone";
    EXPECT_TRUE(mixedRef) << "its own health manager has no explosion; the child's is not looked at";
    EXPECT_TRUE(bare);
    ASSERT_TRUE(ownBlast) << "the explosion was detached and outlives its base";
    EXPECT_EQ(ownBlast->transform().parent(), nullptr);
    EXPECT_TRUE(ownBlast->isPlaying());
}

TEST_F(OutcomeEffects, TheVictoryDestroysTheRemainingEnemiesAfterOneAndAHalfSeconds) {
    // With a single target, one UpdateOpponentHealth() call completes the level.
    start(1);
    auto enemy = [&](const std::string& name) -> SceneObject& {
        SceneObject& object = tw->create(name);
        levels->currentLevel.EnemyAeroplanesList.push_back(&object);
        return object;
    };
    const Ref<ShootingFromAeroplane> plane(&enemy("Plane").add<ShootingFromAeroplane>());
    const Ref<TorpedoRocket> torpedo(&enemy("Torpedo").add<TorpedoRocket>());
    SceneObject& flying = enemy("PathPlane");
    const Ref<ShootingFromAeroplane> pathPlane(&flying.add<ShootingFromAeroplane>());
    auto& path = flying.add<engine::tween::TweenPath>();
    path.waypoints = {{0, 0, 100}};
    // Ten seconds is far longer than the 1.7 s after which the path is checked, so its removal
    // cannot be the path simply finishing.
    path.duration = 10.0f;
    const Ref<engine::tween::TweenPath> pathRef(&path);
    const Ref<SceneObject> decoy(&enemy("Decoy"));

    health->UpdateOpponentHealth();
    ASSERT_EQ(completes, 1);
    // Counted after the victory, so the later difference holds only the pulses of the
    // destructions.
    const size_t pulses = failurePulses();
    tw->advance(1.5, 0.05);
    // Gone already, or burning.
    auto going = [](const auto& target) { return !target || target->isBeingDestroyed(); };
    EXPECT_FALSE(going(plane) || going(torpedo) || going(pathPlane));
    EXPECT_TRUE(pathRef);
    tw->advance(0.2, 0.05);
    EXPECT_TRUE(going(plane));
    EXPECT_TRUE(going(torpedo));
    EXPECT_TRUE(going(pathPlane));
    EXPECT_FALSE(pathRef) << "the path component was removed";
    EXPECT_TRUE(decoy) << "neither an aircraft nor a torpedo: left alone";

    tw->advance(3.0, 0.05);
    // One pulse each for the plane, the torpedo and the path plane; the decoy adds none.
    EXPECT_EQ(failurePulses(), pulses + 3) << "each destruction counts its target";
    EXPECT_EQ(completes, 1) << "and decides nothing again";
}

TEST_F(OutcomeEffects, TheVictoryStopsAFiringMachineGun) {
    // The fixture's SetUp registers only the engine and health components.
    registerWeaponsComponents(engine::ComponentRegistry::global());
    start(1);
    SceneObject& soldier = tw->create("Soldier");
    SceneObject& animated = tw->create("Animated", &soldier.transform());
    auto& animator = animated.add<engine::Animator>();
    animator.parameters = {{"Fire", engine::AnimatorParameterType::Bool, false}};
    soldier.add<WeaponBase>().gunAnimator = &animated;
    levels->soldier = &soldier;
    tw->step();
    animator.setBool("Fire", true);

    health->UpdateOpponentHealth();
    ASSERT_EQ(completes, 1);
    // No frame runs between the victory and this check, so the flag has to be cleared within the
    // UpdateOpponentHealth() call itself.
    EXPECT_FALSE(animator.getBool("Fire"));
}

TEST_F(OutcomeEffects, EachHitOnABaseLandsHalfASecondLaterAndTheLastBlowsItUp) {
    start(5);
    SceneObject& boat = base("Boat", false, true);
    auto& boatHealth = *boat.get<BaseHealthManager>();
    boatHealth.healthImage = bar("BoatBar");
    // Hits at 0 s and 0.2 s land at 0.5 s and 0.7 s, taking the bar from 1.0 to 0.6 and then 0.2.
    // The third takes more than is left and destroys the boat.
    boatHealth.damageDeductionValue = 0.4f;
    const Ref<SceneObject> boatRef(&boat);

    boatHealth.UpdateTheHealth();
    tw->advance(0.2, 0.01);
    boatHealth.UpdateTheHealth();
    tw->advance(0.25, 0.01);
    EXPECT_EQ(boatHealth.healthImage->fillAmount(), 1.0f) << "0.45 s: nothing yet";
    tw->advance(0.1, 0.01);
    EXPECT_NEAR(boatHealth.healthImage->fillAmount(), 0.6f, 1e-5f) << "0.55 s: the first hit";
    tw->advance(0.2, 0.01);
    EXPECT_NEAR(boatHealth.healthImage->fillAmount(), 0.2f, 1e-5f) << "0.75 s: the second hit";

    const Ref<engine::ParticleSystem> blast = boatHealth.explosionParticle;
    boatHealth.UpdateTheHealth();
    tw->advance(0.6, 0.01);
    EXPECT_FALSE(boatRef);
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->isPlaying());
    EXPECT_EQ(health->opponentCurrentHealth, 1.0f) << "a blown-up base is no destroyed target";
    EXPECT_EQ(completes + fails, 0);
}

TEST_F(OutcomeEffects, TheGunGoesDownWithTheBaseItStandsOnAndRollsOverWhenTheMissionIsLost) {
    start(5, 1250.0f);
    // Two platforms 12 wide; the gun stands on the first, 1.2 above its deck.
    SceneObject& own = base("GunDeck", false, true);
    own.transform().setPosition({0, 4.5f, 0});
    // The collider covers x and z from -6 to 6, which includes the gun at x 0, z 3.8. The other
    // platform covers x from 34 to 46, well away from it.
    own.add<engine::BoxCollider>().size = {12, 5, 12};
    SceneObject& other = base("OtherDeck", false, true);
    other.transform().setPosition({40, 4.5f, 0});
    other.add<engine::BoxCollider>().size = {12, 5, 12};
    SceneObject& gun = tw->create("Gun");
    gun.transform().setPosition({0, 5.7f, 3.8f});
    levels->CurrentGun = &gun;

    // The other platform going down leaves the gun where it is.
    other.get<BaseHealthManager>()->damageDeductionValue = 1.0f;
    other.get<BaseHealthManager>()->UpdateTheHealth();
    tw->advance(2.5, 0.02);
    EXPECT_EQ(gun.get<SinkingGun>(), nullptr);
    EXPECT_NEAR(gun.transform().position().y, 5.7f, 1e-5f);

    // Its own platform blown up mid-mission: the gun drops to the waterline and still aims level.
    own.get<BaseHealthManager>()->damageDeductionValue = 0.5f;
    // Two hits of 0.5 in the same frame empty the bar together when they land half a second later.
    own.get<BaseHealthManager>()->UpdateTheHealth();
    own.get<BaseHealthManager>()->UpdateTheHealth();
    tw->advance(0.6, 0.02);
    // The test never adds this component; it appears on the gun once the platform beneath it is
    // destroyed.
    ASSERT_NE(gun.get<SinkingGun>(), nullptr);
    const float waterline = gun.get<SinkingGun>()->waterline;
    tw->advance(0.4, 0.02);
    const float falling = gun.transform().position().y;
    EXPECT_LT(falling, 5.7f);
    EXPECT_GT(falling, waterline) << "it falls over time, not at once";
    tw->advance(2.0, 0.02);
    EXPECT_NEAR(gun.transform().position().y, waterline, 1e-4f);
    EXPECT_NEAR(gun.transform().localEulerAngles().z, 0.0f, 1e-3f) << "no list while the player aims";

    // The mission lost: the settled gun rolls over and pitches into the sea.
    gun.get<SinkingGun>()->LoseTheGun();
    tw->advance(2.0, 0.02);
    const glm::vec3 angles = gun.transform().localEulerAngles();
    EXPECT_NEAR(angles.z, 24.0f, 0.5f);
    EXPECT_NEAR(angles.x, 14.0f, 0.5f);
    EXPECT_NEAR(gun.transform().position().y, waterline, 1e-4f);
}

TEST_F(OutcomeEffects, TheDefeatTakesTheGunDownWithItsBase) {
    start(5, 1250.0f);
    // The base's origin is the point enemies aim at, out in front; its collider holds the deck.
    SceneObject& deck = base("Deck", false, true);
    deck.transform().setPosition({0, -2, 12});
    auto& hull = deck.add<engine::BoxCollider>();
    hull.size = {12, 5, 12};
    // The offset cancels the base's z of 12, so the hull spans z -6 to 6 and its top is at -2 +
    // 0.5 + 2.5 = 1. The gun at z -3 and height 1.2 is just above it, though 15 units in z from
    // the base's origin. Matching the gun by distance to the origin would miss this.
    hull.center = {0, 0.5f, -12};
    SceneObject& gun = tw->create("Gun");
    gun.transform().setPosition({2, 1.2f, -3});
    levels->CurrentGun = &gun;

    health->UpdatePlayerHealth();
    tw->advance(2.0, 0.02);
    ASSERT_NE(gun.get<SinkingGun>(), nullptr);
    // LoseTheGun() is not called by the test here: the defeat alone has to bring the gun to its
    // full list.
    EXPECT_NEAR(gun.transform().localEulerAngles().z, 24.0f, 0.5f)
        << "over on its side, not hanging in the air";
}

TEST_F(OutcomeEffects, ABaseWithoutAnExplosionIsStillDestroyedWithAnError) {
    start(5);
    SceneObject& hut = base("Hut", false, false);
    // A single hit of 1.0 empties the full bar.
    hut.get<BaseHealthManager>()->damageDeductionValue = 1.0f;
    const Ref<SceneObject> hutRef(&hut);
    hut.get<BaseHealthManager>()->UpdateTheHealth();
    tw->advance(0.6, 0.01);
    EXPECT_FALSE(hutRef);
    EXPECT_TRUE(tw->log().contains(engine::log::Level::Error, "has no explosionParticle"));
}

}  // namespace
