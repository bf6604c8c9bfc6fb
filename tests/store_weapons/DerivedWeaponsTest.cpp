/*
 * Tests the store weapons that replace the plain shot with something of their own: a rocket, a
 * spread of pellets, flames, a thrown grenade or nothing. StoreRange supplies the camera, the
 * board 10 m ahead and the gun; arm puts a weapon on that gun, and simulated presses on it drive
 * the firing. Results are read from the board's damage records, the logged analytics events and
 * the state of the props. Fields must be filled in before the first step, because the weapons
 * begin work then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/effects/ExplodingProjectile.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "store_weapons/EmptyWeapon.h"
#include "store_weapons/FlamethrowerWeapon.h"
#include "store_weapons/GrenadeWeapon.h"
#include "store_weapons/RPG.h"
#include "store_weapons/ShotgunWeapon.h"
#include "tests/store_weapons/StoreRange.h"

namespace {

using engine::effects::DamageType;

// A rocket that flies at 20 m/s and explodes on what it meets.
constexpr const char* kRocket = R"({"name": "TestRocket", "components": [
    {"type": "SphereCollider", "radius": 0.1},
    {"type": "Rigidbody", "useGravity": false},
    {"type": "ExplodingProjectile", "speed": 20, "damage": 40}]})";
// Has no exploding part, since the grenade test looks only at the launch and at the hand.
constexpr const char* kGrenade = R"({"name": "TestGrenade", "components": [
    {"type": "SphereCollider", "radius": 0.1}, {"type": "Rigidbody", "useGravity": false}]})";

// The launcher sits right where its rocket leaves, inside the player's own collider.
TEST_F(StoreRange, RocketsFlyThroughThePlayerAndExplodeOnTheTarget) {
    // The template is stored under the same name that projectilePrefab carries, which is how the
    // launcher finds it.
    tw.world().resources().addTemplate("TestRocket", nlohmann::json::parse(kRocket));
    engine::SceneObject& player = tw.create("Player");
    player.transform().setPosition({0, 0, 5});
    // The box reaches from z 4 to z 6 with the muzzle at 5, so the rocket starts inside it and
    // would explode there if the player's colliders were not ignored.
    player.add<engine::BoxCollider>().size = {2, 2, 2};
    engine::SceneObject& muzzle = tw.create("Muzzle");
    muzzle.transform().setPosition({0, 0, 5});
    engine::SceneObject& shownRocket = tw.create("ShownRocket");

    RPG& launcher = arm<RPG>();
    launcher.AutomaticFire = true;
    launcher.projectilePrefab.name = "TestRocket";
    launcher.projectileSpawnPoint = muzzle.transform();
    launcher.playerRoot = player;
    launcher.missile = shownRocket;
    launcher.containsMissile = true;
    // Scene data has its fields in place before it first switches on.
    launcher.setEnabled(false);
    // arm adds the weapon already enabled, before playerRoot is set. Switching it off and on again
    // makes it gather the player's colliders with the field in place.
    launcher.setEnabled(true);
    tw.step();
    ASSERT_EQ(launcher.playerColliders.size(), 1u);

    tw.press(kOnGun);
    tw.step();
    tw.release();
    tw.step();
    EXPECT_FALSE(shownRocket.activeSelf());
    EXPECT_TRUE(board->getRecords().empty()) << "the rocket, not a ray, does the damage";
    EXPECT_EQ(lockedGunEvents(), 1u);
    // The shown rocket returns after about a second: still hidden at 0.9, back by 1.1. The fired
    // one covers the 5 m from muzzle to board at 20 m/s in about a quarter of a second, so its
    // explosion is long recorded by then.
    tw.advance(0.9);
    EXPECT_FALSE(shownRocket.activeSelf());
    tw.advance(0.2);
    EXPECT_TRUE(shownRocket.activeSelf());

    ASSERT_EQ(board->getRecords().size(), 1u);
    EXPECT_EQ(board->getRecords()[0].damageType, DamageType::Explosion);
    EXPECT_FLOAT_EQ(board->getRecords()[0].amount, 40.0f);
    // The rocket must be gone after exploding, or it could do damage again.
    EXPECT_EQ(engine::findFirst<engine::effects::ExplodingProjectile>(true), nullptr);
}

TEST_F(StoreRange, AShotgunHandsATargetAllItsPelletsAtOnce) {
    ShotgunWeapon& shotgun = arm<ShotgunWeapon>();
    tw.step();
    tw.tap(kOnGun);
    // Ten pellets arrive as ten records in a single delivery.
    EXPECT_EQ(board->getDeliveryCount(), 1);
    ASSERT_EQ(board->getRecords().size(), 10u);
    bool scattered = false;
    for (const auto& record : board->getRecords()) {
        // A pellet turned by RandomAngle degrees lands at most 10 m times the tangent of that
        // angle off centre; 1 degree would allow about 0.17 m. The 0.01 is slack for rounding.
        EXPECT_LE(std::abs(record.hitPoint.x), 10.0f * std::tan(glm::radians(shotgun.RandomAngle)) + 0.01f);
        // Ten pellets flying dead straight would also pass the limit above, so at least one has to
        // be visibly off centre.
        scattered = scattered || std::abs(record.hitPoint.x) > 1e-3f;
    }
    EXPECT_TRUE(scattered);
}

TEST_F(StoreRange, AFlamethrowerBurnsFromTheFirstShotOfAPressUntilTheFireEnds) {
    auto& flames = tw.create("Flames").add<engine::ParticleSystem>();
    // Set before the first step so the particles do not start by themselves; any emission seen
    // later comes from the weapon.
    flames.main.playOnAwake = false;
    auto& hands = gun->add<engine::Animator>();
    // The animator needs the parameter declared, as the weapon sets it by name.
    hands.parameters.push_back({"IsShooting"});
    FlamethrowerWeapon& thrower = arm<FlamethrowerWeapon>();
    thrower.AutomaticFire = true;
    thrower.fire.push_back(flames);
    thrower.handsAnimator = hands;
    tw.step();

    // hold leaves the pointer down, so the checks below see the weapon while it is still firing.
    // The fire ends with the release further on.
    hold(kOnGun, 0.5);
    EXPECT_TRUE(thrower.isFire);
    EXPECT_TRUE(hands.getBool("IsShooting"));
    EXPECT_TRUE(flames.isEmitting());
    // Burning on the store gun neither damages the board nor sends the locked-gun event, unlike
    // the rocket's press.
    EXPECT_TRUE(board->getRecords().empty());
    EXPECT_EQ(lockedGunEvents(), 0u);
    tw.release();
    tw.step();
    EXPECT_FALSE(thrower.isFire);
    EXPECT_FALSE(hands.getBool("IsShooting"));
    EXPECT_FALSE(flames.emission.enabled);
}

TEST_F(StoreRange, AThrownGrenadeMissesThePlayerAndTheHandIsEmptyForTheDelay) {
    tw.world().resources().addTemplate("TestGrenade", nlohmann::json::parse(kGrenade));
    engine::SceneObject& player = tw.create("Player");
    player.add<engine::BoxCollider>();
    engine::SceneObject& prop = tw.create("GrenadeInHand");
    auto& hands = gun->add<engine::Animator>();
    hands.parameters.push_back({"Hold"});
    GrenadeWeapon& grenades = arm<GrenadeWeapon>();
    grenades.grenadePrefab.name = "TestGrenade";
    // The grenade starts at the player's own position, inside the player's box, so the two must
    // not collide.
    grenades.grenadeSpawnPoint = player.transform();
    grenades.playerRoot = player;
    grenades.handProp = prop;
    grenades.handsAnimator = hands;
    grenades.AutomaticFire = true;
    // Same order as for the launcher: the off and on comes after playerRoot is set, so that the
    // colliders are gathered.
    grenades.setEnabled(false);
    grenades.setEnabled(true);
    tw.step();
    ASSERT_EQ(grenades.playerColliders.size(), 1u);

    tw.press(kOnGun);
    tw.step();
    EXPECT_TRUE(hands.getBool("Hold"));
    // The press only raises Hold; the throw is a separate call, made here by hand at the moment of
    // release from the hand.
    grenades.SpawnGrenade();
    EXPECT_FALSE(prop.activeSelf());
    // No other object in this scene has a Rigidbody, so the first one found is the grenade.
    const auto* thrown = engine::findFirst<engine::Rigidbody>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_NEAR(thrown->transform().forward().z, 1.0f, 1e-4f) << "it leaves along the camera's aim";
    tw.release();
    // The prop is still hidden 0.9 seconds on and back after 1.1, which puts the delay at about
    // one second.
    tw.advance(0.9);
    EXPECT_FALSE(hands.getBool("Hold"));
    EXPECT_FALSE(prop.activeSelf());
    tw.advance(0.2);
    EXPECT_TRUE(prop.activeSelf());
}

TEST_F(StoreRange, EmptyHandsFireNothing) {
    // Even with automatic fire and a press held for half a second, this weapon must leave no
    // damage record and the store's pointing hand must stay visible.
    arm<EmptyWeapon>().AutomaticFire = true;
    tw.step();
    hold(kOnGun, 0.5);
    EXPECT_TRUE(board->getRecords().empty());
    EXPECT_TRUE(hand->activeSelf());
}

}  // namespace
