/*
 * Checks which camera counts as the main one, how points and rays convert between world, viewport
 * and screen, and what happens to unusable camera fields in scene data. The conversions are tested
 * against each other and against the view and projection matrices, so that picking and drawing
 * cannot drift apart. The window size is set through free functions and not through a camera, yet
 * it shapes the projection, so tests that depend on it set it first. A new world is expected to
 * bring back the default size.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Registration.h"
#include "engine/media/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Camera;
using engine::SceneObject;

struct CameraTest : ::testing::Test {
    // Registration comes before any scene is built, because scene data names its components by
    // type.
    void SetUp() override { engine::media::registerComponents(engine::ComponentRegistry::global()); }

    Camera& makeCamera(const char* name, const char* tag) {
        SceneObject& object = tw.create(name);
        object.setTag(tag);
        return object.add<Camera>();
    }

    engine::test::TestWorld tw;
};

// Compares each axis on its own, so a failure shows which one is off; the label tells apart the
// many calls within one test.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(ScreenTest, EveryNewWorldStartsFromTheDefaultWindowSizeWithNoMainCamera) {
    engine::media::registerComponents(engine::ComponentRegistry::global());
    // Each round ends with an 800 x 600 window and a live main camera, so from the second round on
    // the first two checks fail if either outlives its world.
    for (int round = 0; round < 3; ++round) {
        // Worlds made one after another often take the same memory.
        engine::test::TestWorld tw;
        EXPECT_EQ(engine::media::screenSize(), glm::vec2(1920.0f, 1080.0f)) << "round " << round;
        EXPECT_EQ(Camera::main(), nullptr) << "round " << round;
        engine::media::setScreenSize({800.0f, 600.0f});
        SceneObject& eye = tw.create("Eye");
        eye.setTag("MainCamera");
        Camera& camera = eye.add<Camera>();
        EXPECT_EQ(engine::media::screenSize(), glm::vec2(800.0f, 600.0f));
        EXPECT_EQ(Camera::main(), &camera);
    }
}

TEST_F(CameraTest, MainCameraFollowsCamerasSwitchedOffAndOn) {
    // Made first and left without the main tag, so it would be picked if the order of making were
    // all that counted.
    makeCamera("Untagged", "Untagged");
    Camera& first = makeCamera("First", "MainCamera");
    Camera& second = makeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), &first);

    first.object().setActive(false);
    EXPECT_EQ(Camera::main(), &second) << "an object switched off gives way to the next main camera";
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";

    first.object().setActive(true);
    EXPECT_EQ(Camera::main(), &first);
    // The first camera goes while the second is still disabled, so for a moment there is no main
    // camera at all. Enabling the second must then find it, with no trace of the destroyed one.
    tw.world().destroyNow(first.object());
    second.setEnabled(true);
    EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, RaysAndProjectionAgreeWithTheViewAndProjectionMatrices) {
    engine::media::setScreenSize({800.0f, 600.0f});
    Camera& camera = makeCamera("Eye", "MainCamera");
    camera.transform().setPosition({1.0f, 2.0f, 3.0f});
    // Turned about two axes and moved off the origin, so a mix-up of axes or a missing translation
    // shows in the checks below.
    camera.transform().setEulerAngles({10.0f, 30.0f, 0.0f});
    const glm::vec3 forward = camera.transform().forward();

    const engine::physics::Ray centre = camera.viewportPointToRay(glm::vec2(0.5f, 0.5f));
    expectNear(centre.direction, forward, 1e-5f, "the centre ray runs along forward");
    expectNear(centre.origin, camera.transform().position() + forward * camera.nearClip, 1e-5f,
               "the ray starts on the near plane");
    expectNear(camera.worldToViewportPoint(camera.transform().position() + forward * 50.0f),
               {0.5f, 0.5f, 50.0f}, 1e-4f, "a point straight ahead shows at the centre, 50 units deep");

    // One unit to the right at a depth of 10 stays well inside the view; the test is about the
    // side, not the exact place.
    const glm::vec3 toTheRight = camera.transform().position() + forward * 10.0f + camera.transform().right();
    EXPECT_GT(camera.worldToViewportPoint(toTheRight).x, 0.5f)
        << "the camera's +X is the right of the screen";

    const glm::mat4 viewProjection = camera.projectionMatrix(camera.aspect()) * camera.viewMatrix();
    for (glm::vec3 viewport :
         {glm::vec3(0.1f, 0.9f, 20.0f), glm::vec3(0.75f, 0.25f, 5.0f), glm::vec3(1, 0, 900)}) {
        const glm::vec3 world = camera.viewportToWorldPoint(viewport);
        expectNear(camera.worldToViewportPoint(world), viewport, 1e-3f, "viewport to world and back");

        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // Dividing by w gives coordinates from -1 to 1 across the screen, and * 0.5 + 0.5 moves
        // them to the viewport's 0 to 1. A point at -0.8 lands on 0.1, one at 0 on the centre,
        // 0.5.
        const glm::vec2 drawnAt = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
        EXPECT_NEAR(drawnAt.x, viewport.x, 1e-3f) << "the renderer's matrices draw it where the camera says";
        EXPECT_NEAR(drawnAt.y, viewport.y, 1e-3f);

        const engine::physics::Ray ray = camera.viewportPointToRay(viewport);
        // Any distance along the ray must project to the same x and y. The depth does change with
        // the distance, so both sides set it to 0 before they are compared.
        const glm::vec3 onRay = ray.origin + ray.direction * 7.0f;
        expectNear(glm::vec3(glm::vec2(camera.worldToViewportPoint(onRay)), 0.0f),
                   glm::vec3(glm::vec2(viewport), 0.0f), 1e-4f, "the ray stays on its viewport point");
    }

    // In the 800 x 600 window, 200 / 800 is 0.25 and 450 / 600 is 0.75.
    const engine::physics::Ray byPixel = camera.screenPointToRay(glm::vec2(200.0f, 450.0f));
    expectNear(byPixel.direction, camera.viewportPointToRay(glm::vec2(0.25f, 0.75f)).direction, 1e-5f,
               "pixels count from the bottom left of the reported window");
}

TEST_F(CameraTest, ProjectionFollowsEveryChangeOfTheCameraAndTheWindowAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; what they may
        // change comes in as arguments.
        void (*change)(Camera& camera, engine::Transform& rig, engine::Transform& other);
    };
    const Case cases[] = {
        {"moved",
         [](Camera& c, engine::Transform&, engine::Transform&) {
             c.transform().setPosition({4, 1, -2});
         }},
        {"turned",
         [](Camera& c, engine::Transform&, engine::Transform&) {
             c.transform().setEulerAngles({0, 25, 0});
         }},
        {"its parent moved",
         [](Camera&, engine::Transform& rig, engine::Transform&) {
             rig.translate({0, 3, 0});
         }},
        {"re-parented", [](Camera& c, engine::Transform&,
                           engine::Transform& other) { c.transform().setParent(&other, false); }},
        {"field of view", [](Camera& c, engine::Transform&, engine::Transform&) { c.fieldOfView = 35.0f; }},
        {"window size",
         [](Camera&, engine::Transform&, engine::Transform&) {
             engine::media::setScreenSize({600, 900});
         }},
        {"rect",
         [](Camera& c, engine::Transform&, engine::Transform&) {
             c.rect = {0.0f, 0.0f, 0.5f, 1.0f};
         }},
    };
    const glm::vec3 point{6.0f, 4.0f, 30.0f};
    for (const Case& c : cases) {
        // The window size outlives a case, so it is put back here; otherwise the 600 x 900 of one
        // case would carry over into the next.
        engine::media::setScreenSize({1280, 720});
        engine::Transform& rig = tw.create("Rig").transform();
        engine::Transform& other = tw.create("Other").transform();
        // The second rig is moved and turned, so that hanging the camera under it really alters
        // the view.
        other.setPosition({-5, 0, 2});
        other.setEulerAngles({0, -20, 0});
        Camera& camera = tw.create("Eye", &rig).add<Camera>();
        const glm::vec3 before = camera.worldToViewportPoint(point);
        // Projecting twice before the change means that a result kept from an earlier call would
        // be in place by now, and would show up as stale after it.
        EXPECT_EQ(camera.worldToViewportPoint(point), before) << c.what << ": the same view twice";
        c.change(camera, rig, other);

        // A camera made now, with the same pose and fields, has never projected anything before.
        Camera& fresh = tw.create("Fresh").add<Camera>();
        // The fresh camera has no parent, so it takes the world pose of the tested one, whatever
        // rig that hangs under.
        fresh.transform().setPositionAndRotation(camera.transform().position(),
                                                 camera.transform().rotation());
        fresh.fieldOfView = camera.fieldOfView;
        fresh.rect = camera.rect;
        const glm::vec3 after = camera.worldToViewportPoint(point);
        expectNear(after, fresh.worldToViewportPoint(point), 1e-5f, c.what);
        // Without this, a change that altered nothing would pass, as both cameras would agree on
        // the old view.
        EXPECT_NE(after, before) << c.what << ": the change shows";
        // The fourth column holds the translation of the view matrix, which depends on both the
        // position and the rotation of the camera.
        expectNear(glm::vec3(camera.viewMatrix()[3]), glm::vec3(fresh.viewMatrix()[3]), 1e-4f, c.what);
        // The camera hangs under the first rig, or under the second once it is re-parented, so
        // both are destroyed before the next case makes its own.
        tw.world().destroyNow(rig.object());
        tw.world().destroyNow(other.object());
        tw.world().destroyNow(fresh.object());
    }
}

TEST_F(CameraTest, ImpossibleClipPlanesAreRefusedWithAWarning) {
    tw.buildScene(R"({"objects": [{"name": "Eye", "components": [
        {"type": "Camera", "nearClip": -1, "farClip": 0, "fieldOfView": 200}]}]})");
    const Camera* camera = tw.world().findFirst<Camera>();
    ASSERT_NE(camera, nullptr);
    // The planes are checked for their order and sign rather than for exact values: the near one
    // in front of the camera, the far one beyond it. The field of view of 200 falls back to
    // exactly 60.
    EXPECT_GT(camera->nearClip, 0.0f);
    EXPECT_GT(camera->farClip, camera->nearClip);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "Camera Eye: nearClip"));
}

}  // namespace
