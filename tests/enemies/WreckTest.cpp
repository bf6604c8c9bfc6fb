/*
 * Follows an aircraft after it is shot down: a separate wreck object takes over its model and
 * flames, falls into the sea, splashes and goes, while the aircraft's own body stays on for a
 * while to be counted. SetUp registers the Blast and AircraftWreck templates, and plane() builds
 * an aircraft that leads to both by name. The shoot-down tests take one step, call DestoyThePlane,
 * then advance simulated time and look at the world between two events, so their waits depend on
 * the delays before wreck, blast and removal. The last test drives FallingWreck alone, as a piece
 * thrown out of an effect.
 */
#include <string>

#include "enemies/DroneTransformer.h"
#include "enemies/FallingWreck.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/ShootingFromAeroplane.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "health/EnemyHealth.h"
#include "tests/enemies/EnemyScene.h"

namespace {

// A shot-down aircraft and the wreck it leaves: the plane of the aircraft tests with a model
// (one mesh that, as a fault in content, also carries a collider) and flames under its fire.
struct WreckTest : EnemyScene {
    void SetUp() override {
        EnemyScene::SetUp();
        addTemplate("Blast", R"({"name": "Blast"})");
        // Trail emits in world space, so its particles stay behind as the wreck moves on. Splash
        // neither plays on awake nor emits over time: its five particles come from a burst, and so
        // appear only once something plays it.
        addTemplate("AircraftWreck", R"({"name": "AircraftWreck", "components": [
            {"type": "FallingWreck", "gravity": 10, "tumble": [90, 0, 0], "sinkDepth": 2,
             "splash": {"path": "Splash", "component": "ParticleSystem"}}],
            "children": [
              {"name": "Trail", "components": [{"type": "ParticleSystem",
                "main": {"simulationSpace": "World", "startLifetime": 2}, "emission": {"rateOverTime": 20}}]},
              {"name": "Splash", "components": [{"type": "ParticleSystem",
                "main": {"playOnAwake": false, "looping": false, "duration": 0.1, "startLifetime": 0.5},
                "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]}}]}]})");
    }

    // Builds the aircraft piece by piece and returns its shooter, through which a test reaches the
    // object. wreckPrefab keeps its default, which leads to the AircraftWreck template; a test
    // that wants no wreck has to clear it.
    ShootingFromAeroplane& plane(glm::vec3 position = {0, 40, 200}) {
        engine::SceneObject& object = enemy("Plane", position);
        object.setTag("helicopter");
        object.add<engine::SphereCollider>().radius = 5.0f;
        object.add<EnemyHealth>();
        auto& body = object.add<engine::Rigidbody>();
        // A kinematic body is not moved by gravity, so the aircraft stays at its height until it
        // is shot down.
        body.isKinematic = true;
        engine::SceneObject& model = tw.create("Model", &object.transform());
        engine::SceneObject& hull = tw.create("Hull", &model.transform());
        hull.add<engine::MeshRenderer>().color = {0.5f, 0.6f, 0.4f, 1.0f};
        hull.add<engine::SphereCollider>().radius = 5.0f;
        engine::SceneObject& fire = tw.create("Fire", &object.transform());
        fire.setActive(false);
        tw.create("Flames", &fire.transform()).add<engine::ParticleSystem>();
        object.add<PlaneTransformer>().fireEffect = &fire;
        auto& shooter = object.add<ShootingFromAeroplane>();
        shooter.selfDestructionExplosion.name = "Blast";
        return shooter;
    }

    engine::SceneObject* wreck() { return tw.world().findObject("AircraftWreck"); }

    // What the crosshair ray finds looking from the gun at a point.
    static engine::SceneObject* seenAt(glm::vec3 point) {
        const glm::vec3 gun{0, 2, 0};
        // The point must differ from the gun's position, as a zero vector cannot be normalized.
        // For a plane at {0, 40, 200} the distance is about 204, well within the limit of 1000.
        auto hit = engine::physics::raycast(engine::physics::Ray{gun, glm::normalize(point - gun)}, 1000.0f);
        return hit ? hit->object.get() : nullptr;
    }
};

// Checks root itself and then recurses into its children, stopping at the first object on another
// layer. One stray child is enough to fail, since it alone could catch the crosshair ray.
bool everyPartOnIgnoreRaycastLayer(engine::Transform& root) {
    if (root.object().layer() != engine::physics::kIgnoreRaycastLayer) return false;
    for (engine::Transform* child : root.children())
        if (!everyPartOnIgnoreRaycastLayer(*child)) return false;
    return true;
}

// Climbs from part through its parents until it meets whole or runs out of them. An object counts
// as part of itself.
bool partOf(engine::SceneObject& part, engine::SceneObject& whole) {
    for (engine::Transform* at = &part.transform(); at != nullptr; at = at->parent())
        if (at == &whole.transform()) return true;
    return false;
}

TEST_F(WreckTest, AShotDownPlaneLeavesAWreckThatIsNoTargetAndThatTheCrosshairLooksThrough) {
    ShootingFromAeroplane& shooter = plane();
    engine::Ref<engine::SceneObject> aircraft(&shooter.object());
    tw.step();
    shooter.DestoyThePlane();
    tw.advance(0.15);

    engine::SceneObject* left = wreck();
    ASSERT_NE(left, nullptr);
    engine::Transform* model = left->transform().find("Model");
    ASSERT_NE(model, nullptr) << "the wreck carries the aircraft's model";
    // The model is handed over, not copied: the aircraft must no longer have it, or two hulls
    // would be seen.
    EXPECT_EQ(aircraft->transform().find("Model"), nullptr);
    EXPECT_NE(left->transform().find("Flames"), nullptr) << "and its flames";
    // The hull was built with a green of 0.6, so a value under 0.3 means it has lost more than
    // half of it.
    EXPECT_LT(model->find("Hull")->object().get<engine::MeshRenderer>()->color.g, 0.3f) << "charred";

    EXPECT_TRUE(everyPartOnIgnoreRaycastLayer(left->transform()));
    EXPECT_TRUE(left->getAllInChildren<engine::Collider>(true).empty());
    EXPECT_EQ(left->getInChildren<EnemyHealth>(true), nullptr);
    EXPECT_EQ(left->getInChildren<ShootingFromAeroplane>(true), nullptr);
    EXPECT_NE(left->tag(), "helicopter");
    for (const auto& target : level().EnemyAeroplanesList) EXPECT_NE(target.get(), left);

    // By now the aircraft's own body has dropped far below its wreck.
    tw.advance(0.4);
    ASSERT_TRUE(aircraft);
    const glm::vec3 where = left->transform().position();
    // The body still has a collider of radius 5. Were it close to the wreck, the ray could stop at
    // the body and the check below would pass without saying anything about the wreck.
    ASSERT_GT(glm::distance(where, aircraft->transform().position()), 15.0f);
    engine::SceneObject* seen = seenAt(where);
    EXPECT_TRUE(seen == nullptr || !partOf(*seen, *left)) << "the ray passes through the wreck";
}

// The wreck changes nothing that counts: two aircraft shot together, one leaving a wreck and
// one not, are counted off at the same moment and the level is won then.
TEST_F(WreckTest, KillsAndTheWinComeAtTheSameMomentsWithOrWithoutAWreck) {
    level().totalTargets = 2;
    ShootingFromAeroplane& withWreck = plane();
    ShootingFromAeroplane& without = plane({60, 40, 200});
    // With no template named, this aircraft goes down without a wreck and serves as the control
    // for the other.
    without.wreckPrefab.name.clear();
    engine::Ref<engine::SceneObject> first(&withWreck.object());
    engine::Ref<engine::SceneObject> second(&without.object());
    tw.step();
    withWreck.DestoyThePlane();
    without.DestoyThePlane();
    // The two waits bracket the removal: both aircraft still exist and are listed after 1.35
    // seconds, and both are gone after 1.65.
    tw.advance(1.35);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(level().EnemyAeroplanesList.size(), 2u);
    EXPECT_EQ(completes, 0);
    tw.advance(0.3);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(level().EnemyAeroplanesList.empty());
    EXPECT_EQ(tw.world().findAll<FallingWreck>().size(), 1u) << "only the first left a wreck";
}

TEST_F(WreckTest, TheWreckFallsTumblingIntoTheSeaSplashesAndIsRemovedLeavingItsSmoke) {
    ShootingFromAeroplane& shooter = plane({0, 12, 200});
    tw.step();
    shooter.DestoyThePlane();
    tw.advance(0.12);
    // Held as a Ref because the wreck destroys itself later in the test; the Ref then turns false,
    // where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> left(wreck());
    ASSERT_TRUE(left);
    const glm::vec3 start = left->transform().position();
    const glm::quat startTurn = left->transform().rotation();
    tw.advance(0.5);
    ASSERT_TRUE(left);
    EXPECT_LT(left->transform().position().y, start.y - 1.0f) << "falling";
    EXPECT_GT(left->transform().position().z, start.z + 5.0f) << "gliding on along the nose";
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.999 corresponds to a turn of about 5 degrees, so the wreck must have turned further
    // than that.
    EXPECT_LT(std::abs(glm::dot(left->transform().rotation(), startTurn)), 0.999f) << "tumbling";

    // From height 12 down to a sinkDepth of 2 is 14 units, about 1.7 seconds from rest at gravity
    // 10, so the wait leaves plenty of room.
    tw.advance(3.0);
    EXPECT_FALSE(left) << "gone below the surface";
    engine::SceneObject* splash = tw.world().findObject("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->transform().position().y, 0.0f, 1e-4f) << "at the surface";
    engine::SceneObject* trail = tw.world().findObject("Trail");
    ASSERT_NE(trail, nullptr) << "its smoke stays to fade";
    EXPECT_FALSE(trail->get<engine::ParticleSystem>()->isEmitting());
}

TEST_F(WreckTest, TheBlastGoesOffAtTheWreckAndADroneLeavesNone) {
    ShootingFromAeroplane& shooter = plane();
    tw.step();
    shooter.DestoyThePlane();
    // The wreck is looked up shortly before the blast is checked, at 1.55 seconds. By then the
    // body has dropped far from the wreck, so a distance under 3 ties the blast to the wreck and
    // not to the body.
    tw.advance(1.45);
    engine::Ref<engine::SceneObject> left(wreck());
    ASSERT_TRUE(left);
    tw.advance(0.1);
    ASSERT_TRUE(left);
    engine::SceneObject* blast = tw.world().findObject("Blast");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::distance(blast->transform().position(), left->transform().position()), 3.0f);
    // Both are removed at once so that the search by name at the end cannot find the first plane's
    // wreck.
    engine::destroyNow(*left);
    engine::destroyNow(*blast);

    // A drone with nothing to fly at leaves at once; a base keeps it in the air to be shot.
    base("Platform", {0, 0, 0});
    ShootingFromAeroplane& drone = plane();
    drone.object().add<DroneTransformer>();
    tw.step();
    drone.DestoyThePlane();
    // Longer than the 0.12 seconds after which the falling test already finds a wreck, so finding
    // none here is not a matter of looking too early.
    tw.advance(0.5);
    EXPECT_EQ(wreck(), nullptr);
}

TEST_F(WreckTest, BlastPiecesFlyOutOfTheirEffectAsFarAsItsSizeAndFall) {
    // Carries the reach of the size 1 run into the size 3 run, which must get further.
    float lastReach = 0.0f;
    for (const float size : {1.0f, 3.0f}) {
        SCOPED_TRACE(size);
        engine::SceneObject& effect = tw.create("Effect");
        effect.transform().setPosition({0, 30, 0});
        effect.transform().setLocalScale(glm::vec3(size));
        engine::SceneObject& piece = tw.create("Piece", &effect.transform());
        auto& flying = piece.add<FallingWreck>();
        flying.burstSpeed = 10.0f;
        flying.gravity = 0.0f;
        // The piece leaves its parent during the first step. Destroying the effect before that
        // would take the piece along with it.
        flying.detachOnStart = true;
        engine::Ref<engine::SceneObject> kept(&piece);
        tw.step();
        EXPECT_EQ(piece.transform().parent(), nullptr);
        engine::destroyNow(effect);
        ASSERT_TRUE(kept) << "it outlives its effect";
        tw.advance(0.5);
        const float reach = glm::distance(piece.transform().position(), glm::vec3(0, 30, 0));
        // With no gravity the piece flies straight: speed 10 times size for half a second gives 5
        // units at size 1 and 15 at size 3. The tolerance grows with the size too.
        EXPECT_NEAR(reach, 10.0f * size * 0.5f, 0.5f * size);
        EXPECT_GT(reach, lastReach);
        lastReach = reach;
        engine::destroyNow(piece);
    }
}

}  // namespace
