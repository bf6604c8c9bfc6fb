/*
 * Compares gun_in_play's weapon and magazine with a direct search of LevelManager's soldier after
 * each change to that operator. The stages build on one another in a single world, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/LevelManager.h"
#include "flow/Registration.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInPlay.h"
#include "weapons/Registration.h"
#include "weapons/ReloadGun.h"
#include "weapons/WeaponBase.h"

namespace {

// The weapon and magazine of the gun in play are remembered between looks: a look must still
// give what a search of the operator gives after the gun is swapped or its parts removed.
TEST(GunInPlay, FollowsTheOperatorAsTheGunChanges) {
    auto& registry = engine::ComponentRegistry::global();
    engine::registerEngineComponents(registry);
    registerFlowComponents(registry);
    registerWeaponsComponents(registry);
    engine::test::TestWorld tw;
    LevelManager& levels = tw.create("Levels").add<LevelManager>();
    engine::SceneObject& first = tw.create("FirstOperator");
    first.add<WeaponBase>();
    first.add<ReloadGun>();
    engine::SceneObject& second = tw.create("SecondOperator");
    second.add<WeaponBase>();
    second.add<ReloadGun>();

    const auto expectAsSearched = [&](const char* when) {
        SCOPED_TRACE(when);
        // With no operator the expected answer is null for both lookups.
        engine::SceneObject* operatorObject = levels.soldier.get();
        EXPECT_EQ(gun_in_play::weapon(), operatorObject ? operatorObject->get<WeaponBase>() : nullptr);
        EXPECT_EQ(gun_in_play::magazine(), operatorObject ? operatorObject->get<ReloadGun>() : nullptr);
    };
    // Looking before any operator is set gives the lookups a chance to remember null, which must
    // not outlast the next assignment.
    expectAsSearched("no gun placed");
    levels.soldier = &first;
    expectAsSearched("the first gun");
    levels.soldier = &second;
    expectAsSearched("another gun");
    // Only the weapon goes; the magazine on the same operator must still be found.
    engine::destroyNow(*second.get<WeaponBase>());
    expectAsSearched("its weapon removed");
    // The operator is unchanged, so comparing operators alone would not reveal the new weapon.
    second.add<WeaponBase>();
    expectAsSearched("a weapon added again");
    levels.soldier = &first;
    // The soldier reference is left naming the destroyed object rather than being cleared by hand.
    engine::destroyNow(first);
    expectAsSearched("the first gun gone");
}

}  // namespace
