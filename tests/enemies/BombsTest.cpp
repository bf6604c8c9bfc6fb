/*
 * Covers a falling bomb's reaction to ground and water, and the dropper that releases bombs or
 * sets off side explosions. The bomb test builds each bomb inside a trigger volume, so contact
 * comes at once and the delays can be measured from there. The dropper tests use templates and
 * count what appears in the world by name. Objects are removed between passes, because leftovers
 * would be counted again or found in place of new ones.
 */
#include <set>
#include <string>

#include "enemies/HighAltitudeBombs.h"
#include "enemies/TorpedoRocketThrower.h"
#include "engine/core/Random.h"
#include "engine/media/ParticleSystem.h"
#include "tests/enemies/EnemyScene.h"

namespace {

struct BombsTest : EnemyScene {
    // A bomb falling from 10 units up, with its body and its blast as children.
    HighAltitudeBombs& bomb(bool willGiveDamage) {
        engine::SceneObject& object = tw.create("Bomb");
        object.transform().setPosition({0, 10, 0});
        object.add<engine::BoxCollider>();
        // With gravity off, the downward speed comes from fallSpeed alone, so exactly -40 can be
        // expected.
        object.add<engine::Rigidbody>().useGravity = false;
        // The body must be created before the blast, since the test fetches it as child 0.
        tw.create("Body", &object.transform());
        engine::SceneObject& blast = tw.create("Blast", &object.transform());
        blast.transform().setLocalScale({4, 4, 4});
        auto& effect = blast.add<engine::ParticleSystem>();
        // The effect must not start by itself; otherwise isPlaying would not prove that the bomb
        // set it off.
        effect.main.playOnAwake = false;
        auto& falling = object.add<HighAltitudeBombs>();
        falling.explosion = &effect;
        falling.fallSpeed = 40.0f;
        falling.willGiveDamage = willGiveDamage;
        return falling;
    }
};

TEST_F(BombsTest, ABombBlowsUpOnTheGroundAtOnceAndInTheWaterLaterHurtingOnlyWhenArmed) {
    struct Case {
        const char* surface;
        bool willGiveDamage;
        float hits;
    };
    tw.step();
    // The third case is armed yet expects no hits: a bomb that lands on the ground costs the
    // player nothing, whatever willGiveDamage says.
    for (const Case& c :
         {Case{"Water", true, 1.0f}, Case{"Water", false, 0.0f}, Case{"ground", true, 0.0f}}) {
        SCOPED_TRACE(std::string(c.surface) + (c.willGiveDamage ? ", armed" : ", harmless"));
        // Hits add up over the whole loop, so each case compares against the count at its own
        // start.
        const float before = playerHits();
        engine::SceneObject& below = triggerVolume(c.surface, {0, 9, 0}, {50, 4, 50});
        if (std::string(c.surface) == "ground") below.setTag("ground");
        // It starts inside the volume, so it touches it in its first frame.
        HighAltitudeBombs& falling = bomb(c.willGiveDamage);
        // Bomb, blast and body can each vanish during the case, so they are held by references
        // that can be tested afterwards.
        engine::Ref<engine::SceneObject> alive(&falling.object());
        engine::Ref<engine::ParticleSystem> blast(falling.explosion);
        engine::Ref<engine::SceneObject> body(&alive->transform().child(0)->object());
        tw.step();
        if (std::string(c.surface) == "ground") {
            tw.step();
            EXPECT_FALSE(alive) << "removed at once";
            EXPECT_TRUE(blast->isPlaying());
            EXPECT_NEAR(blast->transform().localScale().x, 2.0f, 1e-5f) << "half its scale";
        } else {
            EXPECT_NEAR(falling.rb->velocity().y, -40.0f, 1e-3f) << "falling at fallSpeed";
            // Time since contact is sampled at about 0.4, 0.6, 1.9 and 2.1 s, on either side of
            // the blast at 0.5 s and of the damage and removal at 2.0 s.
            tw.advance(0.4);
            EXPECT_TRUE(body->activeSelf()) << "not yet blown up";
            tw.advance(0.2);
            EXPECT_TRUE(blast->isPlaying()) << "0.5 s after touching the water";
            EXPECT_FALSE(body->activeSelf());
            // The blast has been detached from the bomb by now, so destroying the bomb alone would
            // not take it away; its later disappearance is checked separately.
            EXPECT_EQ(blast->transform().parent(), nullptr);
            tw.advance(1.3);
            EXPECT_TRUE(alive);
            EXPECT_NEAR(playerHits() - before, 0.0f, 1e-4f) << "no damage before 2.0 s";
            tw.advance(0.2);
            EXPECT_FALSE(alive);
            EXPECT_FALSE(blast) << "removed with the bomb";
        }
        EXPECT_NEAR(playerHits() - before, c.hits, 1e-4f);
        // On the ground the blast outlives its bomb and is cleared here; in the water case the
        // reference is already empty.
        if (blast) engine::destroyNow(blast->object());
        engine::destroyNow(below);
        tw.step();
    }
}

// The stick size is random, so twelve fixed seeds are tried. Every pass must give one to four
// bombs, and together the passes must produce all four sizes.
TEST_F(BombsTest, ADropperDropsSticksOfOneToFourBombsSixTenthsApart) {
    addTemplate("Bomb", R"({"name": "Bomb", "components": [{"type": "HighAltitudeBombs"}]})");
    std::set<size_t> sticks;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine::random::seed(seed);
        engine::SceneObject& plane = tw.create("Bomber");
        plane.transform().setPosition({0, 300, 0});
        auto& dropper = plane.add<TorpedoRocketThrower>();
        dropper.RocketPrefab.name = "Bomb";
        dropper.canThrowHighAltitudeBombs = true;
        dropper.canGiveDamage = true;
        dropper.minDelayToThrowRocket = 10.0f;
        dropper.maxDelayToThrowRocket = 10.0f;
        tw.step();
        // The first bomb is due at 10 s. The counts are taken at 10.1, 10.7, 11.3 and 11.9 s, so
        // each sample can add at most one bomb and the last one covers a full stick of four.
        tw.advance(9.9);
        EXPECT_EQ(countNamed("Bomb"), 0u);
        size_t previous = 0;
        for (int i = 0; i < 4; ++i) {
            tw.advance(i == 0 ? 0.2 : 0.6);
            const size_t now = countNamed("Bomb");
            EXPECT_LE(now, previous + 1) << "one bomb per 0.6 s";
            previous = now;
        }
        const size_t stick = countNamed("Bomb");
        EXPECT_GE(stick, 1u);
        EXPECT_LE(stick, 4u);
        sticks.insert(stick);
        // The template has no Rigidbody, and each bomb is expected to be still at its release
        // point. They are removed so that the next seed starts from zero.
        for (HighAltitudeBombs* dropped : tw.world().findAll<HighAltitudeBombs>()) {
            EXPECT_TRUE(dropped->willGiveDamage) << "armed by a dropper that can give damage";
            EXPECT_EQ(dropped->transform().position(), glm::vec3(0, 300, 0));
            engine::destroyNow(dropped->object());
        }
        // Removing the bomber as well keeps it from adding later sticks to the next seed's count.
        engine::destroyNow(plane);
    }
    EXPECT_EQ(sticks, (std::set<size_t>{1, 2, 3, 4}));
}

TEST_F(BombsTest, SideExplosionsGoOffAroundTheDropperAndStayBehind) {
    addTemplate("Puff", R"({"name": "Puff"})");
    engine::SceneObject& plane = tw.create("Bomber");
    plane.transform().setPosition({100, 300, 0});
    auto& dropper = plane.add<TorpedoRocketThrower>();
    dropper.playSideSmoke = true;
    dropper.selfDestructionExplosion.name = "Puff";
    dropper.minDelayToBlast = 1.0f;
    dropper.maxDelayToBlast = 1.0f;
    tw.step();
    // A blast each second gives five by 5 s, and the extra 0.05 s keeps the fifth from falling on
    // the edge of the wait.
    tw.advance(5.05);
    std::vector<engine::SceneObject*> puffs;
    // Only root objects are searched, so a puff parented to the plane would be missed and the
    // count would fail; this is how staying behind is checked.
    for (engine::SceneObject* root : tw.world().roots()) {
        if (root->name() == "Puff") puffs.push_back(root);
    }
    ASSERT_EQ(puffs.size(), 5u);
    for (engine::SceneObject* puff : puffs) {
        const glm::vec3 offset = puff->transform().position() - glm::vec3(100, 300, 0);
        // The limits are inclusive. With the plane at x = 100, for example, a puff may lie
        // anywhere from x = 90 to x = 109.
        EXPECT_TRUE(offset.x >= -10 && offset.x <= 9 && offset.y >= -10 && offset.y <= 9)
            << offset.x << " " << offset.y;
        EXPECT_TRUE(offset.z >= -2 && offset.z <= 24) << offset.z;
        EXPECT_EQ(offset, glm::round(offset)) << "whole-number offsets";
    }
}

}  // namespace
