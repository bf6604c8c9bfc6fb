/*
 * Runs the physics components inside a small test world and checks what game code gets back: ray
 * hits, touch callbacks and moved transforms. Each test builds objects through the fixture,
 * advances time in fixed steps, then reads the recorders attached to those objects or casts a ray.
 * Touches are delivered while the world steps, so a log is read after stepping, whereas rays are
 * also cast straight after a transform changes. Recorders belong to the objects they listen on,
 * which matters once a touch destroys one of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Contact;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::physics::Ray;
using engine::physics::raycast;

// Seconds per step, so 50 steps make one second; the step counts below are chosen from this.
constexpr double kFixedStep = 0.02;

// Writes down every touch its object hears of, by the other object's name.
class TouchRecorder : public engine::Component {
public:
    std::vector<std::string> triggers;
    std::vector<Contact> contacts;
    bool destroyOtherOnTouch = false;
    // Not owned, and may stay null; the vector pointed to has to live longer than the recorder.
    std::vector<std::string>* outliving = nullptr;  // a copy of triggers that survives the object

    // Both logs are written before the other object is destroyed, because its name is read through
    // a reference that is no good afterwards.
    void onTriggerEnter(Collider& other) override {
        triggers.push_back(other.object().name());
        if (outliving) outliving->push_back(other.object().name());
        if (destroyOtherOnTouch) engine::destroyNow(other.object());
    }
    void onContact(const Contact& contact) override { contacts.push_back(contact); }
};

// GoogleTest constructs the fixture anew for each test, so no object, collider or ignored pair
// carries over from one test to the next.
struct PhysicsComponents : ::testing::Test {
    engine::test::TestWorld tw;

    void steps(int count) { tw.step(count, kFixedStep); }

    // The size is the full edge length, centred on the position: an edge of 1 at z = 4 has its
    // near face at z = 3.5. Layer, body and recorder are left for the caller to add.
    SceneObject& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                     bool isTrigger = false) {
        SceneObject& object = tw.create(name);
        object.transform().setPosition(position);
        auto& collider = object.add<BoxCollider>();
        collider.size = size;
        collider.isTrigger = isTrigger;
        return object;
    }
};

std::string nameOf(const engine::Ref<SceneObject>& object) {
    const SceneObject* found = object.get();
    return found ? found->name() : "<none>";
}

std::string ownerOf(const engine::Ref<Collider>& collider) {
    const Collider* found = collider.get();
    return found ? found->object().name() : "<none>";
}

// Starting at the origin with a unit direction along z, the ray's hit distance equals the z of the
// face it meets.
const Ray kForward{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};

TEST_F(PhysicsComponents, RaycastReturnsTheNearestColliderItsLayerAndTriggerChoiceAllow) {
    // The three boxes stand in one line with near faces at z = 3.5, 7.5 and 11.5, so each filter
    // that drops one box exposes the next.
    box("Zone", {0, 0, 4}, glm::vec3(1.0f), true);
    SceneObject& water = box("Water", {0, 0, 8});
    water.setLayer(4);
    box("Heli", {0, 0, 12});

    struct Case {
        const char* name;
        uint32_t mask;
        bool hitTriggers;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"all layers with triggers", engine::physics::kAllLayers, true, "Zone"},
        {"all layers, no triggers", engine::physics::kAllLayers, false, "Water"},
        {"water's layer left out", ~(1u << 4), false, "Heli"},
        {"only the water's layer", 1u << 4, true, "Water"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = raycast(kForward, 100.0f, c.mask, c.hitTriggers);
        ASSERT_TRUE(hit);
        EXPECT_EQ(nameOf(hit->object), c.expected);
        EXPECT_EQ(ownerOf(hit->collider), c.expected);
    }
    // The reach of 3 ends short of the first face at 3.5, so even the nearest box is out of range.
    EXPECT_FALSE(raycast(kForward, 3.0f));
}

TEST_F(PhysicsComponents, RaycastSeesTransformsWhereTheyAreNow) {
    SceneObject& plane = box("Plane", {0, 0, 50});
    plane.add<Rigidbody>().isKinematic = true;
    SceneObject& rock = box("Rock", {0, 0, 60});
    steps(1);

    // No step runs between this move and the ray, so the query itself has to pick up the new
    // transform. The near face is then at 5 - 0.5 = 4.5.
    plane.transform().setPosition({0, 0, 5});
    auto hit = raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->object), "Plane");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    // A parent carrying a static collider along moves it too.
    SceneObject& carrier = tw.create("Carrier");
    rock.transform().setParent(&carrier.transform(), true);
    // The plane goes aside to x = 9, clear of the ray; otherwise it would be hit at 4.5 or hide a
    // rock that failed to move. The carrier brings the rock to 60 - 57 = 3, with its near face at
    // 2.5.
    plane.transform().setPosition({9, 0, 5});
    carrier.transform().setPosition({0, 0, -57});
    hit = raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->object), "Rock");
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsComponents, TriggerEntryReachesBothObjectsOncePerEntry) {
    SceneObject& gate = tw.create("Gate");
    auto& gateCollider = gate.add<BoxCollider>();
    gateCollider.size = glm::vec3(2.0f);
    gateCollider.isTrigger = true;
    auto& gateLog = gate.add<TouchRecorder>();
    SceneObject& drone = tw.create("Drone");
    drone.transform().setPosition({0, 0, 10});
    auto& droneCollider = drone.add<SphereCollider>();
    droneCollider.radius = 0.5f;
    // Kinematic, so gravity leaves the drone where the test puts it and each entry comes from a
    // deliberate move.
    drone.add<Rigidbody>().isKinematic = true;
    auto& droneLog = drone.add<TouchRecorder>();
    steps(2);

    // The gate spans z from -1 to 1 and the drone now spans 0 to 1. Five steps of staying inside
    // must still add a single entry on each side.
    drone.transform().setPosition({0, 0, 0.5f});
    steps(5);
    EXPECT_EQ(gateLog.triggers, std::vector<std::string>{"Drone"});
    EXPECT_EQ(droneLog.triggers, std::vector<std::string>{"Gate"});

    // Two steps outside let the overlap end, so coming back counts as a second entry.
    drone.transform().setPosition({0, 0, 10});
    steps(2);
    drone.transform().setPosition({0, 0, -0.5f});
    steps(2);
    EXPECT_EQ(gateLog.triggers.size(), 2u);

    // Switching the collider off and on again is a fresh entry, as it left the physics.
    droneCollider.setEnabled(false);
    steps(2);
    droneCollider.setEnabled(true);
    steps(2);
    EXPECT_EQ(gateLog.triggers.size(), 3u);
    // Overlapping a trigger is reported through onTriggerEnter alone, with no contact beside it.
    EXPECT_TRUE(gateLog.contacts.empty());
}

// A rocket leaves its launcher through the launcher's own collider and the crew's trigger; only
// the wall it was fired at should hear of it, and the ray through the launcher still hits it.
TEST_F(PhysicsComponents, IgnoredCollidersNeverTouchButStillMeetRays) {
    SceneObject& launcher = box("Launcher", {0, 0, 0}, {2, 2, 2});
    auto& launcherLog = launcher.add<TouchRecorder>();
    SceneObject& crew = box("Crew", {0, 0, 1}, {2, 2, 2}, true);
    auto& crewLog = crew.add<TouchRecorder>();
    SceneObject& wall = box("Wall", {0, 0, 8}, {10, 10, 1});
    auto& wallLog = wall.add<TouchRecorder>();
    // The rocket starts wholly inside the launcher and overlapping the crew's box, so without the
    // two ignored pairs both would touch it at once.
    SceneObject& rocket = box("Rocket", {0, 0, 0}, glm::vec3(0.5f));
    auto& rocketBody = rocket.add<Rigidbody>();
    rocketBody.useGravity = false;
    auto& rocketLog = rocket.add<TouchRecorder>();
    auto& rocketCollider = *rocket.get<BoxCollider>();
    engine::physics::ignoreCollision(rocketCollider, *launcher.get<BoxCollider>());
    // The rocket is the second argument here and the first one above: the order within a pair
    // makes no difference.
    engine::physics::ignoreCollision(*crew.get<BoxCollider>(), rocketCollider);
    rocketBody.setVelocity({0, 0, 10});

    // Two seconds of flight. The rocket's front reaches the wall's face at z = 7.5 when its centre
    // is at 7.25, after about 0.73 s.
    steps(100);
    EXPECT_TRUE(launcherLog.contacts.empty());
    EXPECT_TRUE(crewLog.triggers.empty());
    ASSERT_EQ(wallLog.contacts.size(), 1u);
    ASSERT_EQ(rocketLog.contacts.size(), 1u);
    EXPECT_EQ(nameOf(rocketLog.contacts[0].object), "Wall");
    EXPECT_TRUE(rocketLog.triggers.empty());

    const auto hit = raycast({glm::vec3(0, 0, -5), glm::vec3(0, 0, 1)});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Launcher");
}

// Letting a pair touch again must find a pair that already overlaps, and switching a collider
// off and on forgets the ignoring.
TEST_F(PhysicsComponents, IgnoringEndsWhenAskedOrWhenAColliderLeavesThePhysics) {
    SceneObject& gate = box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto& gateLog = gate.add<TouchRecorder>();
    auto& gateCollider = *gate.get<BoxCollider>();
    // Both boxes sit at the origin for the whole test, so no entry can be put down to movement.
    SceneObject& drone = box("Drone", {0, 0, 0}, glm::vec3(0.5f));
    drone.add<Rigidbody>().isKinematic = true;
    auto& droneCollider = *drone.get<BoxCollider>();
    engine::physics::ignoreCollision(gateCollider, droneCollider);
    steps(3);
    EXPECT_TRUE(gateLog.triggers.empty());

    engine::physics::ignoreCollision(gateCollider, droneCollider, false);
    steps(3);
    EXPECT_EQ(gateLog.triggers, std::vector<std::string>{"Drone"});

    // Ignored again while still overlapping; the second entry expected below can arrive only if
    // switching off dropped this pairing.
    engine::physics::ignoreCollision(gateCollider, droneCollider);
    droneCollider.setEnabled(false);
    steps(1);
    droneCollider.setEnabled(true);
    steps(3);
    EXPECT_EQ(gateLog.triggers.size(), 2u);

    // A switched-off collider cannot be paired; the game is told so and nothing changes.
    droneCollider.setEnabled(false);
    // Cleared so that the warning found below must come from the call that follows.
    tw.log().clear();
    engine::physics::ignoreCollision(gateCollider, droneCollider);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "switch both on"));
}

TEST_F(PhysicsComponents, FallingCrateLandsWithOneContactAndItsTransformFollows) {
    SceneObject& floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& floorLog = floor.add<TouchRecorder>();
    SceneObject& crate = box("Crate", {0, 3, 0});
    crate.add<Rigidbody>();
    auto& crateLog = crate.add<TouchRecorder>();

    // Three seconds. The crate's underside falls 2.5 m to the floor's top at y = 0 in about 0.71
    // s, landing near 7 m/s, and the remaining time lets it settle.
    steps(150);
    ASSERT_EQ(crateLog.contacts.size(), 1u);
    ASSERT_EQ(floorLog.contacts.size(), 1u);
    const Contact& seenByCrate = crateLog.contacts[0];
    EXPECT_EQ(nameOf(seenByCrate.object), "Floor");
    EXPECT_EQ(ownerOf(seenByCrate.thisCollider), "Crate");
    EXPECT_EQ(ownerOf(seenByCrate.collider), "Floor");
    EXPECT_NEAR(seenByCrate.normal.y, 1.0f, 1e-3f);  // from the floor up into the crate
    EXPECT_LT(seenByCrate.relativeVelocity.y, -5.0f);
    // Each side gets the normal from its own point of view, so the floor's points the opposite way
    // to the crate's.
    EXPECT_NEAR(floorLog.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(nameOf(floorLog.contacts[0].object), "Crate");

    // At rest the centre is half an edge above the floor.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(crateLog.triggers.empty());
}

TEST_F(PhysicsComponents, AnObjectDestroyedByATouchHearsNothingMoreAndIsNoLongerHit) {
    // Each side destroys the other on touch: whichever hears first, the other never hears.
    std::vector<std::string> heard;
    SceneObject& mine = box("Mine", {0, 0, 3}, glm::vec3(2.0f), true);
    auto& mineLog = mine.add<TouchRecorder>();
    SceneObject& torpedo = box("Torpedo", {0, 0, 10});
    torpedo.add<Rigidbody>().isKinematic = true;
    auto& torpedoLog = torpedo.add<TouchRecorder>();
    for (TouchRecorder* log : {&mineLog, &torpedoLog}) {
        log->destroyOtherOnTouch = true;
        log->outliving = &heard;
    }
    steps(1);

    torpedo.transform().setPosition({0, 0, 3});
    steps(1);
    // One of the two recorders has been destroyed by now and its reference dangles, so the test
    // reads the outer vector and leaves both logs alone.
    ASSERT_EQ(heard.size(), 1u);
    // The recorded name is that of the object that was destroyed, which makes the other one the
    // survivor. Either outcome is accepted.
    const std::string survivor = heard[0] == "Torpedo" ? "Mine" : "Torpedo";
    EXPECT_NE(tw.world().findObject(survivor), nullptr);
    EXPECT_EQ(tw.world().findObject(heard[0]), nullptr);
    EXPECT_EQ(tw.world().system<engine::physics::PhysicsScene>().getColliderCount(), 1u);
    const auto hit = raycast(kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->object), survivor);
}

TEST_F(PhysicsComponents, RigidbodyChangesMadeByGameCodeTakeEffect) {
    // An aircraft flown by tweens, then dropped by its destroy sequence.
    SceneObject& heli = tw.create("Heli");
    heli.transform().setPosition({0, 100, 0});
    heli.add<engine::CapsuleCollider>();
    auto& body = heli.add<Rigidbody>();
    body.isKinematic = true;
    steps(10);
    EXPECT_EQ(heli.transform().position(), glm::vec3(0, 100, 0));

    body.isKinematic = false;
    body.setVelocity({0, -70, 0});
    steps(10);  // 0.2 s at 70 m/s and a little gravity
    EXPECT_NEAR(heli.transform().position().y, 100.0f - 14.0f - 0.5f * 9.81f * 0.04f, 0.1f);
    EXPECT_LT(body.velocity().y, -70.0f);

    // Gravity goes off first, as a single step of it would add about -0.2 m/s to y, far beyond the
    // tolerance. The velocity is zeroed too, since the fall is still near 72 m/s.
    body.useGravity = false;
    body.setVelocity({0, 0, 0});
    body.addForce({0, 0, 5}, engine::physics::ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(body.velocity().z, 5.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsComponents, ChildCollidersRideAlongWithTheirParentsBody) {
    SceneObject& plane = tw.create("Plane");
    plane.transform().setPosition({0, 10, 0});
    auto& body = plane.add<Rigidbody>();
    body.useGravity = false;
    SceneObject& wing = tw.create("Wing", &plane.transform());
    auto& wingCollider = wing.add<BoxCollider>();
    body.setVelocity({0, 0, 50});  // no collider of its own yet: kept for the first one
    plane.add<SphereCollider>();
    steps(5);  // 0.1 s at 50 m/s

    // The wing has no body of its own, so its collider attaches to the one on its parent.
    EXPECT_EQ(wingCollider.attachedRigidbody(), &body);
    EXPECT_NEAR(plane.transform().position().z, 5.0f, 1e-3f);
    // Cast down at z = 5, where the plane should have flown. A hit at 20 - 9.5 = 10.5 is half a
    // unit above the body's height of 10.
    const auto hit = raycast(Ray{{0, 20, 5}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsComponents, SceneDataCreatesPhysicsComponentsByName) {
    // Done before the scene is built, as the data names its components by type.
    engine::physics::registerComponents(engine::ComponentRegistry::global());
    tw.buildScene(R"({"objects": [
        {"name": "Boat", "transform": {"position": [0, 0, 6]}, "components": [
            {"type": "BoxCollider", "center": [0, 0, -1], "size": [2, 2, 2], "isTrigger": false},
            {"type": "Rigidbody", "mass": 500, "isKinematic": true, "useGravity": false}]},
        {"name": "Buoy", "components": [{"type": "SphereCollider", "radius": 2, "isTrigger": true}]},
        {"name": "Mast", "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 6}]}
    ]})");
    const auto* body = tw.world().findFirst<Rigidbody>();
    const auto* buoy = tw.world().findFirst<SphereCollider>();
    const auto* mast = tw.world().findFirst<engine::CapsuleCollider>();
    ASSERT_TRUE(body && buoy && mast);
    EXPECT_EQ(body->mass, 500.0f);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(buoy->isTrigger);
    EXPECT_EQ(buoy->radius, 2.0f);
    EXPECT_EQ(mast->height, 6.0f);

    // The box's centre puts its near face at z = 4.
    const auto hit = raycast(Ray{{0, 0, 2.5f}, {0, 0, 1}}, 100.0f, engine::physics::kAllLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->object), "Boat");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);
}

}  // namespace
