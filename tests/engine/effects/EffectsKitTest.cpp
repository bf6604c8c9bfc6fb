/*
 * Checks how a surface takes damage and how effects appear in a test world: health, bullet holes,
 * refilling, hit effects, an exploding rocket and groups of particle systems. The fixture owns the
 * world, board() puts a target into it, and hit() fills records that go straight to takeDamage();
 * the rocket test lets physics bring about the hit instead. The world runs before a board takes
 * its first hit. What takeDamage() changes is mostly read right after the call, while timed
 * behaviour and removed objects need the world stepped or advanced first.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/Damageable.h"
#include "engine/effects/ExplodingProjectile.h"
#include "engine/effects/ParticleGroup.h"
#include "engine/effects/Registration.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Registration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::effects::Damageable;
using engine::effects::DamageInfo;
using engine::effects::DamageType;

// Builds a record of a shot flying along +Z into a surface that faces back along -Z. Tests that
// care where the hole or effect lands pass their own point.
DamageInfo hit(float amount, DamageType type, glm::vec3 point = {0, 0, -0.5f}) {
    DamageInfo record;
    record.amount = amount;
    record.hitPoint = point;
    record.normal = {0, 0, -1};
    record.direction = {0, 0, 1};
    record.damageType = type;
    return record;
}

struct EffectsKit : ::testing::Test {
    engine::test::TestWorld tw;

    // A board 2 m wide facing the shooter at the origin, with a health bar above it.
    Damageable& board(glm::vec3 position = {0, 0, 10}) {
        // The uneven scale is deliberate: holes become children of this object, so they would be
        // stretched with it if their size were not corrected. The front face lies at 10 - 0.2 / 2
        // = 9.9 on Z.
        SceneObject& object = tw.create("Board");
        object.transform().setPosition(position);
        object.transform().setLocalScale({2, 2, 0.2f});
        object.add<engine::BoxCollider>();
        SceneObject& bar = tw.create("Bar", &object.transform());
        auto& target = object.add<Damageable>();
        // The bar is made before any hit, so it is child 0 of the board and holes follow from
        // child 1.
        target.healthBar = bar.transform();
        return target;
    }
};

TEST_F(EffectsKit, DamageableKeepsRecordsLosesHealthAndShowsIt) {
    Damageable& target = board();
    tw.step();
    ASSERT_FLOAT_EQ(target.getHealth(), 100.0f);

    // Health and decals are the totals after the hit, since the cases run in order on one board.
    struct Case {
        DamageInfo record;
        float health;
        size_t decals;
    };
    const std::vector<Case> cases = {
        {hit(30, DamageType::Bullet, {0.2f, 0.1f, 9.9f}), 70, 1},
        {hit(20, DamageType::Explosion), 50, 1},  // explosions leave no hole
        {hit(-5, DamageType::Bullet), 50, 2},     // a negative amount never heals
        {hit(500, DamageType::Bullet), 0, 3},     // never below zero
    };
    // Health runs 100, 70, 50, 50, 0. Each hit adds a record, even the negative one and the
    // explosion, so the record count is always one more than the index.
    for (size_t i = 0; i < cases.size(); ++i) {
        target.takeDamage(cases[i].record);
        EXPECT_FLOAT_EQ(target.getHealth(), cases[i].health) << "case " << i;
        EXPECT_EQ(target.getDecalCount(), cases[i].decals) << "case " << i;
        EXPECT_EQ(target.getRecords().size(), i + 1);
    }
    // The bar's X scale follows the share of health left, here 0 of 100.
    EXPECT_FLOAT_EQ(target.healthBar->localScale().x, 0.0f);
    EXPECT_EQ(target.getRecords()[1].damageType, DamageType::Explosion);

    // The first hole lies on the board's face where the bullet struck, facing the shooter
    // (the quad shows towards its -Z), 15 cm across whatever the board's scale.
    engine::Transform& hole = *target.transform().child(1);
    EXPECT_EQ(hole.object().name(), "Decal");
    EXPECT_NEAR(glm::distance(hole.position(), glm::vec3(0.2f, 0.1f, 9.9f)), 0.0f, 0.01f);
    // The visible side is -Z, so the reversed forward vector must match the surface normal; a dot
    // product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(-hole.forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f);
    // The board doubles whatever hangs below it in X, so 0.15 here holds only if the hole makes up
    // for its parent's scale.
    EXPECT_NEAR(hole.lossyScale().x, 0.15f, 1e-4f);
    // A dark ragged hole in a lighter, wider ragged rim that lies under it.
    EXPECT_EQ(hole.object().get<engine::MeshFilter>()->mesh.name, "builtin:splat");
    ASSERT_EQ(hole.childCount(), 1u);
    engine::Transform& rim = *hole.child(0);
    EXPECT_EQ(rim.object().get<engine::MeshFilter>()->mesh.name, "builtin:splat");
    const engine::Color core = hole.object().get<engine::MeshRenderer>()->color;
    const engine::Color edge = rim.object().get<engine::MeshRenderer>()->color;
    // The channels are summed as a rough brightness, and the rim must lead by more than 1 of the 3
    // possible.
    EXPECT_GT(edge.r + edge.g + edge.b, core.r + core.g + core.b + 1.0f);
    EXPECT_GT(rim.lossyScale().x, hole.lossyScale().x * 1.2f);
    // Projecting the offset from the hit point onto the outward normal gives the height above the
    // board. The order must be board, rim, hole, or the layers would hide each other or flicker.
    const float holeOut = glm::dot(hole.position() - glm::vec3(0.2f, 0.1f, 9.9f), glm::vec3(0, 0, -1));
    const float rimOut = glm::dot(rim.position() - glm::vec3(0.2f, 0.1f, 9.9f), glm::vec3(0, 0, -1));
    EXPECT_GT(rimOut, 0.0f) << "over the board";
    EXPECT_LT(rimOut, holeOut) << "under the hole";

    // A hit on the thin side of the stretched board still leaves a square hole.
    DamageInfo side = hit(1, DamageType::Bullet, {1.0f, 0.0f, 10.0f});
    // On this face the board's scales are 2 along Y and 0.2 along Z, a ratio of ten, so correcting
    // with a single factor would give a long strip instead of a square.
    side.normal = {1, 0, 0};
    target.takeDamage(side);
    // The newest hole is the last child. The lengths of the first two matrix columns are the world
    // sizes of the quad's edges, measured with rotation and parent scale included.
    const glm::mat4& sideHole = target.transform().child(target.transform().childCount() - 1)->localToWorld();
    EXPECT_NEAR(glm::length(glm::vec3(sideHole[0])), 0.15f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(sideHole[1])), 0.15f, 1e-4f);
}

TEST_F(EffectsKit, ARefillingBoardIsWholeAgainAfterItRanEmptyAndWhenItComesBack) {
    Damageable& target = board();
    target.refillSeconds = 1.0f;
    tw.step();
    target.takeDamage(hit(60, DamageType::Bullet));
    // Twice the refill time passes, yet 100 - 60 = 40 stays, because the wait starts when health
    // reaches zero and not at a hit.
    tw.advance(2.0);
    EXPECT_FLOAT_EQ(target.getHealth(), 40.0f) << "damage short of empty stays";

    target.takeDamage(hit(60, DamageType::Bullet));
    EXPECT_FLOAT_EQ(target.healthBar->localScale().x, 0.0f);
    tw.advance(0.5);
    // This hit comes 0.5 s into the wait. The check follows at 0.5 + 0.6 = 1.1 s, past the 1 s
    // wait, but just 0.6 s after this hit, so it would fail if a hit on an empty board started the
    // wait over.
    target.takeDamage(hit(60, DamageType::Bullet));  // hits on the empty board wait with it
    tw.advance(0.6);
    EXPECT_FLOAT_EQ(target.getHealth(), 100.0f);
    EXPECT_FLOAT_EQ(target.healthBar->localScale().x, 1.0f);

    // Emptied and put away before the wait is over: full when it is back.
    target.takeDamage(hit(500, DamageType::Bullet));
    target.object().setActive(false);
    tw.advance(2.0);
    // No step follows, so health must be restored by the activation itself and not by a later
    // update.
    target.object().setActive(true);
    EXPECT_FLOAT_EQ(target.getHealth(), 100.0f);

    // Stands 5 m to the side of the first board and keeps the default refillSeconds.
    Damageable& plain = board({5, 0, 10});
    tw.step();
    plain.takeDamage(hit(500, DamageType::Bullet));
    tw.advance(3.0);
    EXPECT_FLOAT_EQ(plain.getHealth(), 0.0f) << "without refillSeconds an emptied surface stays empty";
}

TEST_F(EffectsKit, AVolleyIsOneDeliveryAndOldHolesGoPastTheLimit) {
    Damageable& target = board();
    target.maxDecals = 4;
    tw.step();
    // Ten equal pellets handed over in one call count as one delivery but keep ten records, and
    // take 10 x 1 health.
    std::vector<DamageInfo> volley(10, hit(1, DamageType::Bullet));
    target.takeDamage(volley);
    EXPECT_EQ(target.getDeliveryCount(), 1);
    EXPECT_EQ(target.getRecords().size(), 10u);
    EXPECT_FLOAT_EQ(target.getHealth(), 90.0f);
    EXPECT_EQ(target.getDecalCount(), 4u);
    // The decal count obeys the limit at once, but the children are counted after a step, when the
    // dropped holes have left the board. Rims hang below their holes and so do not add to the
    // five.
    tw.step();
    EXPECT_EQ(target.transform().childCount(), 5u);  // the bar and four holes
}

// A rocket leaves through its launcher (told to ignore it) and explodes on the board.
TEST_F(EffectsKit, ProjectileExplodesOnTheFirstSolidThingAndDamagesIt) {
    Damageable& target = board();
    SceneObject& launcher = tw.create("Launcher");
    // The launcher reaches from -1.5 to 1.5 on Z and the rocket starts at its centre, so without
    // ignoreCollision() below they would overlap from the start.
    launcher.add<engine::BoxCollider>().size = {1, 1, 3};
    SceneObject& rocket = tw.create("Rocket");
    rocket.add<engine::BoxCollider>().size = glm::vec3(0.2f);
    rocket.add<engine::Rigidbody>().useGravity = false;
    auto& projectile = rocket.add<engine::effects::ExplodingProjectile>();
    projectile.speed = 20.0f;
    projectile.damage = 40.0f;
    engine::physics::ignoreCollision(*rocket.get<engine::BoxCollider>(),
                                     *launcher.get<engine::BoxCollider>());
    // Turns false once the rocket is destroyed, which a plain reference could not show.
    engine::Ref<SceneObject> alive(rocket);

    // At 20 m/s the board 10 m away is reached in about half a second, so two seconds leave ample
    // time.
    tw.advance(2.0);
    EXPECT_FALSE(alive);
    ASSERT_EQ(target.getRecords().size(), 1u);
    const DamageInfo& record = target.getRecords()[0];
    EXPECT_EQ(record.damageType, DamageType::Explosion);
    EXPECT_FLOAT_EQ(record.amount, 40.0f);
    // The rocket's half size of 0.1 puts its centre at 9.8 when it touches the face at 9.9; the
    // tolerance covers either point.
    EXPECT_NEAR(record.hitPoint.z, 9.8f, 0.3f);
    EXPECT_NEAR(record.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(target.getDecalCount(), 0u);
}

TEST_F(EffectsKit, ParticleGroupsDriveEverySystemBelowThem) {
    SceneObject& muzzle = tw.create("Muzzle");
    std::vector<engine::ParticleSystem*> systems;
    for (const char* name : {"Sparks", "Flame"}) {
        auto& system = tw.create(name, &muzzle.transform()).add<engine::ParticleSystem>();
        // With no automatic start and a rate of zero, the particles counted later can come from
        // the group's burst alone.
        system.main.playOnAwake = false;
        system.emission.rateOverTime = 0.0f;
        systems.push_back(&system);
    }
    auto& emitter = muzzle.add<engine::effects::ParticleGroupEmitter>();
    emitter.count = 3;
    auto& player = muzzle.add<engine::effects::ParticleGroupPlayer>();
    tw.step();

    emitter.emit();
    // The count applies to each system and is not shared out: two systems hold 3 particles each.
    for (const auto* system : systems) EXPECT_EQ(system->particleCount(), 3u);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    for (const auto* system : systems) EXPECT_TRUE(system->isEmitting());
    player.stop();
    for (const auto* system : systems) EXPECT_FALSE(system->isEmitting());
}

// A puff of sparks that waits for its group to burst it.
constexpr const char* kPuff = R"({"name": "Puff", "children": [{"name": "Sparks", "components": [
    {"type": "ParticleSystem", "main": {"playOnAwake": false, "looping": false, "startLifetime": 0.3},
     "emission": {"rateOverTime": 0}},
    {"type": "ParticleGroupEmitter", "count": 6}]}]})";

// Every bullet hit bursts the surface's hit effect where it struck, facing back out of the
// surface, and the effect goes after its time; explosions bring their own blast and make none.
TEST_F(EffectsKit, BulletHitsBurstTheHitEffectAtThePointFacingOut) {
    // The Puff template names its components by type string, so both sets must be registered
    // before a hit creates it.
    engine::effects::registerComponents(engine::ComponentRegistry::global());
    engine::media::registerComponents(engine::ComponentRegistry::global());
    tw.world().resources().addTemplate("Puff", nlohmann::json::parse(kPuff));
    Damageable& target = board();
    target.hitEffect.name = "Puff";
    target.hitEffectSeconds = 0.5f;
    tw.step();

    target.takeDamage(hit(1, DamageType::Explosion));
    EXPECT_EQ(target.getHitEffectCount(), 0);
    EXPECT_TRUE(tw.world().findAll<engine::ParticleSystem>().empty());

    target.takeDamage(hit(1, DamageType::Bullet, {0.4f, -0.3f, 9.9f}));
    EXPECT_EQ(target.getHitEffectCount(), 1);
    const auto systems = tw.world().findAll<engine::ParticleSystem>();
    ASSERT_EQ(systems.size(), 1u);
    // Read without a step in between, so the burst of 6 must happen inside takeDamage().
    EXPECT_EQ(systems[0]->particleCount(), 6u) << "the group burst once";
    // The particle system sits on the child Sparks; its parent is the root of the effect, which is
    // what gets placed at the hit point.
    const engine::Transform& puff = *systems[0]->transform().parent();
    EXPECT_NEAR(glm::distance(puff.position(), glm::vec3(0.4f, -0.3f, 9.9f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(puff.forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-4f) << "its +Z leaves the surface";

    tw.advance(0.6);
    EXPECT_TRUE(tw.world().findAll<engine::ParticleSystem>().empty()) << "gone after hitEffectSeconds";

    target.hitEffect.name = "NoSuchPuff";
    // Emptied so that the count of one line below covers these two hits alone.
    tw.log().clear();
    target.takeDamage(hit(1, DamageType::Bullet));
    target.takeDamage(hit(1, DamageType::Bullet));
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "NoSuchPuff"));
    EXPECT_EQ(tw.log().lines().size(), 1u) << "reported once, not at every hit";
    // One bullet with a working effect and two with a missing one make three holes; the explosion
    // adds none.
    EXPECT_EQ(target.getDecalCount(), 3u) << "the holes come all the same";
}

}  // namespace
