/*
 * Covers saving and loading an entity and its level module through the world's preferences. The
 * entity's own data is kept under "<id>.saveData" and the module's under "<id>.levelxp", so either
 * can be missing or damaged without harming the other. XPFixture builds a ship with the module
 * attached and counts its callbacks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"
#include "toolkit/Database.h"
#include "toolkit/Entity.h"
#include "toolkit/EntityLevelXP.h"

namespace {

// An entity with one saved field of its own.
class Ship : public Entity {
public:
    // A ship without a name returns an empty object, which is the case Save() skips.
    JsonTree SerializeJSON() override {
        JsonTree data = JsonTree::object();
        if (!name.empty()) data["name"] = name;
        return data;
    }
    // value() falls back to the current name, so data without that member changes nothing.
    void DeserializeJSON(const JsonTree& data) override { name = data.value("name", name); }
    std::string name;
};

struct XPFixture {
    engine::test::TestWorld tw;
    Ship* ship = nullptr;
    EntityLevelXP* xp = nullptr;
    int levelUps = 0;
    int xpChanges = 0;

    explicit XPFixture(const std::string& id = "player") {
        engine::SceneObject& o = tw.create("Player");
        ship = &o.add<Ship>();
        ship->id = id;
        xp = ship->InitializeModule<EntityLevelXP>();
        // Both callbacks capture this, so the fixture must not be copied or moved while the module
        // can still call them.
        xp->onLevelUp = [this] { ++levelUps; };
        xp->onXPChanged = [this] { ++xpChanges; };
    }
    std::string saved(const std::string& key) {
        return engine::World::current().preferences().getString(ship->id + "." + key, "<absent>");
    }
};

TEST(EntityLevelXP, TheDoublingCurveIsCrossedOneLevelAtATimeAndTheSurplusIsLost) {
    XPFixture f;
    // Level 0 needs 10 points, and reaching the threshold exactly is enough.
    EXPECT_FALSE(f.xp->WillLevelUp(9));
    EXPECT_TRUE(f.xp->WillLevelUp(10));
    // 25 passes the threshold of 10, giving level 1 with xp back at 0; the other 15 points are
    // dropped.
    EXPECT_TRUE(f.xp->AddXP(25));
    EXPECT_EQ(f.xp->level, 1);
    EXPECT_EQ(f.xp->xp, 0.0);
    EXPECT_EQ(f.levelUps, 1);
    EXPECT_EQ(f.xp->xp2l(), 20.0);
    EXPECT_FALSE(f.xp->AddXP(5, true));
    EXPECT_EQ(f.xp->xp, 5.0);
    EXPECT_EQ(f.xpChanges, 1) << "a suppressed add calls no onXPChanged";
    // 5 held plus 100 is far beyond the 20 needed, yet the level rises only from 1 to 2.
    EXPECT_TRUE(f.xp->AddXP(100, true));
    EXPECT_EQ(f.levelUps, 2) << "levelling up is reported even when suppressed";
    EXPECT_TRUE(f.xp->HasLevel(2));
    EXPECT_FALSE(f.xp->HasLevel(3));
}

TEST(EntityLevelXP, SavesLevelAndXPAfterEveryChangeAndLoadsThemIntoANewEntity) {
    {
        XPFixture f;
        f.xp->level = 2;
        f.xp->xp = 30;
        // Level 2 needs 40, so 30 + 10 just reaches it, and level 3 with 0 xp is what gets saved.
        f.xp->AddXP(10);
        EXPECT_EQ(JsonTree::parse(f.saved("levelxp")), (JsonTree{{"level", 3}, {"xp", 0}}));
        f.xp->SetXP(12.5);
        // The same world's preferences outlive the entity.
        engine::SceneObject& again = f.tw.create("Again");
        auto& copy = again.add<Ship>();
        // The id forms the preferences key, so sharing "player" lets the new ship find the first
        // one's save.
        copy.id = "player";
        auto* loaded = copy.InitializeModule<EntityLevelXP>();
        copy.Load();
        EXPECT_EQ(loaded->level, 3);
        EXPECT_EQ(loaded->xp, 12.5);
    }
}

TEST(Entity, AnEmptyOwnSaveIsSkippedButModulesStillSave) {
    XPFixture f;
    f.ship->Save();
    // The key is not written at all, rather than holding an empty object.
    EXPECT_EQ(f.saved("saveData"), "<absent>");
    EXPECT_NE(f.saved("levelxp"), "<absent>");
    f.ship->name = "Gull";
    f.ship->Save();
    EXPECT_EQ(f.saved("saveData"), R"({"name":"Gull"})");
}

TEST(Entity, LoadWithNothingSavedKeepsSceneValues) {
    XPFixture f;
    // Setting the fields directly saves nothing, so Load() finds no text and leaves 4 and 3 in
    // place.
    f.xp->level = 4;
    f.xp->xp = 3;
    f.ship->Load();
    EXPECT_EQ(f.xp->level, 4);
    EXPECT_EQ(f.xp->xp, 3.0);
}

TEST(Entity, DamagedSavedTextWarnsOnceNamingTheKeyAndTheRestStillLoads) {
    XPFixture f;
    engine::Preferences& prefs = engine::World::current().preferences();
    // The text breaks off inside a string, so it cannot be parsed.
    prefs.setString("player.saveData", "{\"name\": \"Gu");
    prefs.setString("player.levelxp", R"({"level": 2, "xp": 7})");
    f.ship->name = "Default";
    f.ship->Load();
    EXPECT_EQ(f.ship->name, "Default");
    EXPECT_EQ(f.xp->level, 2) << "the module's save loads beside the damaged entity save";
    EXPECT_EQ(f.xp->xp, 7.0);
    EXPECT_TRUE(f.tw.log().contains(engine::log::Level::Warning, "player.saveData"));

    prefs.setString("player.levelxp", R"({"level": "three", "xp": 1e300})");
    f.xp->Load();
    EXPECT_EQ(f.xp->level, 2) << "a member of the wrong kind is left alone";
}

TEST(Entity, InitializeModuleFindsOneOnTheObjectOrAddsOne) {
    engine::test::TestWorld tw;
    engine::SceneObject& o = tw.create("Player");
    auto& ship = o.add<Ship>();
    auto& existing = o.add<EntityLevelXP>();
    // The component already on the object is reused, given its owner and listed once.
    EXPECT_EQ(ship.InitializeModule<EntityLevelXP>(), &existing);
    EXPECT_EQ(existing.owner(), &ship);
    EXPECT_EQ(ship.entityModules.size(), 1u);
}

}  // namespace
