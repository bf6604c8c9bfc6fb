/*
 * Turns scenes written as JSON into frame descriptions and checks the numbers in them, without
 * drawing anything. The shared helper builds the scene, sets the screen size, runs one step and
 * then collects the frame, and tests that change the world afterwards call the builder again on
 * the same world. The checks cover the conversion from canvas units to framebuffer pixels, the
 * defaults and warnings for missing or unusable settings, which of several environments and lights
 * is used, and a camera shake that must reach the frame but not the camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/media/Camera.h"
#include "engine/media/Registration.h"
#include "engine/render/CameraMatrices.h"
#include "engine/render/Environment.h"
#include "engine/render/SceneFrame.h"
#include "engine/ui/Registration.h"
#include "tests/support/TestWorld.h"

namespace engine::render {
namespace {

// A half-size window (960x540 for a 1920x1080 canvas), so every canvas unit is half a pixel.
constexpr glm::vec2 kPixels{960.0f, 540.0f};

// The values differ from one another and from round defaults, so a field that is swapped or left
// unread shows up in the checks. The hidden object has the components of a drawable mesh and is
// kept out only by being inactive.
constexpr const char* kScene = R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "transform": {"position": [1, 2, 3], "rotation": [10, 20, 0]},
     "components": [{"type": "Camera", "fieldOfView": 50, "farClip": 700, "clearColor": [0.1, 0.2, 0.3]}]},
    {"name": "Ball", "transform": {"position": [0, 5, 40], "scale": [2, 2, 2]},
     "components": [{"type": "MeshFilter", "mesh": "builtin:sphere"},
                    {"type": "MeshRenderer", "color": [0.9, 0.25, 0.15], "emission": [0.5, 0, 0]}]},
    {"name": "Hidden", "active": false,
     "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]},
    {"name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
     "children": [
        {"name": "Bar", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                      "pivot": [0, 0], "anchoredPosition": [100, 40], "sizeDelta": [600, 36]},
         "components": [{"type": "Image", "sprite": "rounded", "color": [0, 1, 0, 1], "fillAmount": 0.6,
                         "fillMethod": "Vertical", "fillOrigin": "Top"}]},
        {"name": "Title", "transform": {"type": "RectTransform", "sizeDelta": [800, 100]},
         "components": [{"type": "Text", "text": "SEAGUARD", "fontSize": 80, "alignment": "Center",
                         "verticalAlignment": "Top"}]}
     ]}
]})";

class SceneFrameTest : public ::testing::Test {
protected:
    // The scenes name their components by type, so these types have to be registered before a
    // scene is built. The registry is global and this runs before each test, which means the same
    // registrations are made repeatedly.
    void SetUp() override {
        ComponentRegistry& registry = ComponentRegistry::global();
        media::registerComponents(registry);
        ui::registerComponents(registry);
        registry.add<Environment>("Environment");
    }

    // The size is set before the step so that whatever the step lays out sees the same 960x540
    // that the frame is then built for.
    FrameDesc frameOf(const char* scene) {
        tw.buildScene(scene);
        input::setScreenSize(kPixels);
        tw.step();
        return buildSceneFrame(tw.world(), kPixels);
    }

    test::TestWorld tw;
};

TEST_F(SceneFrameTest, DescribesTheCameraTheMeshesAndTheCanvasInFramebufferPixels) {
    const FrameDesc frame = frameOf(kScene);

    EXPECT_EQ(frame.camera.position, glm::vec3(1, 2, 3));
    // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
    // better than comparing the parts.
    EXPECT_NEAR(glm::dot(frame.camera.rotation, quatFromEuler({10, 20, 0})), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(frame.camera.verticalFovDegrees, 50.0f);
    EXPECT_FLOAT_EQ(frame.camera.farPlane, 700.0f);
    EXPECT_FLOAT_EQ(frame.camera.clearColour.b, 0.3f);

    ASSERT_EQ(frame.meshes.size(), 1u) << "the switched-off object is not drawn";
    const MeshDraw& ball = frame.meshes[0];
    EXPECT_EQ(ball.mesh, media::BuiltinMeshKind::Sphere);
    // Column 3 of the matrix holds the position. The ball is not rotated, so the first diagonal
    // element is simply its x scale.
    EXPECT_EQ(glm::vec3(ball.model[3]), glm::vec3(0, 5, 40));
    EXPECT_FLOAT_EQ(ball.model[0][0], 2.0f);
    EXPECT_EQ(ball.colour, glm::vec4(0.9f, 0.25f, 0.15f, 1.0f));
    EXPECT_EQ(ball.emission, glm::vec3(0.5f, 0, 0));

    EXPECT_EQ(frame.canvas.referenceSize, kPixels) << "canvas pixels are framebuffer pixels";
    ASSERT_EQ(frame.canvas.items.size(), 2u);
    // A pointer is null when the item is of the other kind, so the assertion below checks both the
    // kinds and their order before either is used.
    const auto* bar = std::get_if<CanvasQuad>(&frame.canvas.items[0]);
    const auto* title = std::get_if<CanvasText>(&frame.canvas.items[1]);
    ASSERT_TRUE(bar && title) << "the bar first, the title on top";
    // The bar hangs from the canvas corner with its pivot in its own corner, so its position and
    // size are just halved: 100, 40, 600, 36 become 50, 20, 300, 18.
    EXPECT_EQ(bar->rect, glm::vec4(50, 20, 300, 18));
    EXPECT_EQ(bar->sprite, SpriteKind::RoundedRect);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f);
    EXPECT_EQ(bar->fillMethod, FillMethod::Vertical);
    EXPECT_EQ(bar->fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(bar->cornerRadius, 8.0f) << "16 canvas units";
    EXPECT_EQ(title->text, "SEAGUARD");
    EXPECT_FLOAT_EQ(title->fontSize, 40.0f);
    EXPECT_EQ(title->align, TextAlign::Centre);
    // The title sits in the middle of the canvas. Its 800x100 units become 400x50 pixels, which
    // gives x = (960 - 400) / 2 = 280 and y = (540 - 50) / 2 = 245.
    EXPECT_EQ(title->rect, glm::vec4(280, 245, 400, 50)) << "one line at the top of its 400x50 rectangle";
}

TEST_F(SceneFrameTest, ASceneWithoutCameraLightOrEnvironmentGetsTheDefaultsAndSaysSoOnce) {
    FrameDesc frame = frameOf(R"({"objects": [
        {"name": "Tracer", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 10], [0, 0, 20]],
                                           "startWidth": 0.1, "endWidth": 0.3}]},
        {"name": "Sign", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
         "children": [{"name": "Logo", "transform": {"type": "RectTransform"},
                       "components": [{"type": "Image", "sprite": "logo.png"}]}]}
    ]})");
    // The helper has already built one frame, so this is the second from the same world. The
    // counts of 1 below therefore show that the messages are not repeated with each frame.
    frame = buildSceneFrame(tw.world(), kPixels);

    const FrameDesc defaults;
    EXPECT_EQ(frame.camera.position, defaults.camera.position);
    EXPECT_EQ(frame.light.direction, defaults.light.direction);
    EXPECT_EQ(frame.sea.colour, defaults.sea.colour);
    EXPECT_EQ(tw.log().count("No enabled camera in the scene"), 1u);
    EXPECT_EQ(tw.log().count("No Light in the scene"), 1u);

    ASSERT_EQ(frame.lines.size(), 2u) << "a line that widens is drawn a segment at a time";
    // The width grows from 0.1 through 0.2 at the middle point to 0.3, and each segment takes the
    // mean of its two ends: 0.15 and 0.25.
    EXPECT_FLOAT_EQ(frame.lines[0].width, 0.15f);
    EXPECT_FLOAT_EQ(frame.lines[1].width, 0.25f);

    ASSERT_EQ(frame.canvas.items.size(), 1u);
    // The image is still drawn, as a plain quad, although its sprite is not one of the built-in
    // shapes.
    EXPECT_EQ(std::get<CanvasQuad>(frame.canvas.items[0]).sprite, SpriteKind::Plain);
    EXPECT_EQ(tw.log().count("Sprite \"logo.png\" is a picture file"), 1u);
}

TEST_F(SceneFrameTest, TheEnvironmentSetsSkySeaAndFog) {
    const FrameDesc frame = frameOf(R"({"objects": [{"name": "Weather", "components": [{"type": "Environment",
        "skyEnabled": false, "seaHeight": -2, "seaColor": [0, 0.1, 0.2], "waveAmplitude": 1.5,
        "fogColor": [0.5, 0.5, 0.5], "fogStart": 10, "fogEnd": 5}]}]})");
    EXPECT_FALSE(frame.sky.enabled);
    EXPECT_FLOAT_EQ(frame.sea.height, -2.0f);
    EXPECT_EQ(frame.sea.colour, glm::vec3(0, 0.1f, 0.2f));
    EXPECT_FLOAT_EQ(frame.sea.waveAmplitude, 1.5f);
    EXPECT_EQ(frame.fog.colour, glm::vec3(0.5f));
    // The start of 10 is dropped together with the end of 5, and the pair falls back to 60 and
    // 900. The fog colour from the same component is kept.
    EXPECT_FLOAT_EQ(frame.fog.start, 60.0f) << "a fog that ends before it starts is refused";
    EXPECT_FLOAT_EQ(frame.fog.end, 900.0f);
    EXPECT_TRUE(tw.log().contains(log::Level::Warning, "fogEnd 5.000000 must lie beyond fogStart"));
}

// A level switches its own sky and sun on over the scene's; the latest switched on is used, and
// switching it off again brings the scene's back. Listed order in the scene does not matter.
TEST_F(SceneFrameTest, TheSkyAndSunSwitchedOnLastAreUsed) {
    // The level is listed first but starts inactive, so neither taking the first environment nor
    // taking the last one listed would satisfy all the checks below.
    FrameDesc frame = frameOf(R"({"objects": [
        {"name": "Level", "active": false,
         "components": [{"type": "Environment", "seaColor": [0.3, 0, 0]},
                        {"type": "Light", "color": [0.2, 0.3, 0.9]}]},
        {"name": "Default", "components": [{"type": "Environment", "seaColor": [0, 0.3, 0]},
                                           {"type": "Light", "color": [1, 1, 1]}]}
    ]})");
    EXPECT_EQ(frame.sea.colour, glm::vec3(0, 0.3f, 0)) << "only the scene's default is on";

    SceneObject* level = tw.world().findObject("Level");
    ASSERT_NE(level, nullptr);
    level->setActive(true);
    // No step runs between the switch and this build, so the change has to show at once.
    frame = buildSceneFrame(tw.world(), kPixels);
    EXPECT_EQ(frame.sea.colour, glm::vec3(0.3f, 0, 0)) << "the level's look, switched on last, wins";
    EXPECT_EQ(frame.light.colour, glm::vec3(0.2f, 0.3f, 0.9f));

    level->setActive(false);
    frame = buildSceneFrame(tw.world(), kPixels);
    EXPECT_EQ(frame.sea.colour, glm::vec3(0, 0.3f, 0)) << "the default is back";
    EXPECT_EQ(frame.light.colour, glm::vec3(1.0f));
}

// A hit shakes only what is drawn: the camera's transform, its matrices and the ray through the
// crosshair stay put while the frame's view turns, and once the shake is over the two agree again.
TEST_F(SceneFrameTest, AShakeTurnsTheDrawnViewButNeverTheCameraOrItsAim) {
    FrameDesc frame = frameOf(kScene);
    Camera* eye = Camera::main();
    ASSERT_NE(eye, nullptr);
    const glm::quat steady = eye->transform().rotation();
    const glm::mat4 steadyView = eye->viewMatrix();
    const glm::vec3 steadyAim = eye->viewportPointToRay(glm::vec2(0.5f)).direction;
    const float aspect = kPixels.x / kPixels.y;
    // Reads the frame through a reference, so after each new build it gives the view of the latest
    // frame.
    const auto drawnView = [&] { return computeCameraMatrices(frame.camera, aspect).view; };
    // Returns the largest difference between matching elements, which is 0 for equal matrices.
    const auto differs = [](const glm::mat4& a, const glm::mat4& b) {
        float most = 0.0f;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) most = std::max(most, std::abs(a[c][r] - b[c][r]));
        return most;
    };
    EXPECT_LT(differs(drawnView(), steadyView), 1e-4f) << "no shake: the drawn view is the camera's";

    eye->shake(2.0f, 0.5f);
    // The camera's own values are compared exactly, since nothing may write to them during a
    // shake. The drawn view is recomputed from the frame, so it is compared with a tolerance
    // instead.
    for (int i = 0; i < 6; ++i) {
        tw.step();
        frame = buildSceneFrame(tw.world(), kPixels);
        EXPECT_GT(differs(drawnView(), steadyView), 1e-3f) << "frame " << i << " of the shake";
        EXPECT_EQ(eye->transform().rotation(), steady);
        EXPECT_EQ(eye->viewMatrix(), steadyView);
        EXPECT_EQ(eye->viewportPointToRay(glm::vec2(0.5f)).direction, steadyAim);
    }

    // Together with the six steps above this goes past the 0.5 the shake was given.
    tw.advance(0.5);
    frame = buildSceneFrame(tw.world(), kPixels);
    EXPECT_LT(differs(drawnView(), steadyView), 1e-4f) << "the shake is over";
}

}  // namespace
}  // namespace engine::render
