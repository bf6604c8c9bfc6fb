/*
 * Draws whole frames through OffscreenFixture and judges them by the pixels read back. Colours are
 * averaged over blocks or compared with tolerances, so small differences between drivers do not
 * matter. World positions are projected with the frame's own camera matrices to find the pixels to
 * sample. The showcase tests check a full scene with its interface at several qualities, while the
 * scene tests draw a few objects and look for them one by one. The renderer name test at the end
 * needs no OpenGL context.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "OffscreenFixture.h"
#include "engine/core/Log.h"
#include "engine/render/CameraMatrices.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShowcaseFrame.h"

namespace engine::render {
namespace {

// Turns the 0 to 255 bytes into 0 to 1 and drops alpha, so results compare directly with the
// colours in a FrameDesc.
glm::vec3 colourAt(const Image& image, int x, int y) { return glm::vec3(image.pixel(x, y)) / 255.0f; }

// The mean colour of a block of pixels, x and y from the bottom left.
glm::vec3 meanColour(const Image& image, int x0, int y0, int width, int height) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y0 + height; ++y) {
        for (int x = x0; x < x0 + width; ++x) sum += colourAt(image, x, y);
    }
    return sum / static_cast<float>(width * height);
}

// The Rec. 709 luminance weights, which add up to 1, so white gives 1 and green counts far more
// than blue.
float brightness(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The framebuffer row where the calm sea meets the sky, far ahead of the camera.
int horizonRow(const FrameDesc& frame, glm::ivec2 size) {
    const CameraMatrices camera = computeCameraMatrices(frame.camera, static_cast<float>(size.x) / size.y);
    // Flattening the view direction keeps the point on the camera's heading even when the camera
    // is pitched. A camera looking straight up or down would leave a zero vector to normalise.
    const glm::vec3 ahead = glm::normalize(glm::vec3(camera.forward.x, 0.0f, camera.forward.z));
    // Staying at 95% of the far plane keeps the point within the drawn range while it is far
    // enough off to sit almost on the horizon.
    const glm::vec3 far = camera.position + ahead * (frame.camera.farPlane * 0.95f);
    const glm::vec4 clip = camera.viewProjection * glm::vec4(far.x, frame.sea.height, far.z, 1.0f);
    // The division by w gives -1 to 1 from bottom to top, which is then mapped to rows: in a frame
    // 360 high, 0 becomes row 180 and 0.5 becomes row 270.
    return static_cast<int>((clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(size.y));
}

using ShowcaseRendering = OffscreenFixture;

TEST_F(ShowcaseRendering, LooksLikeTheSeaUnderTheSkyWithBarAndTitle) {
    const FrameDesc frame = createShowcaseFrame(1.5f);
    const Image image = renderFrame(frame);
    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "seaguard_showcase.png";
    ASSERT_TRUE(savePng(image, png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    // Sky above the horizon, sea below it: left edge, clear of the boat, the plane and the canvas.
    const int horizon = horizonRow(frame, frameSize);
    ASSERT_GT(horizon, 60);
    ASSERT_LT(horizon, frameSize.y - 60);
    const glm::vec3 sky = meanColour(image, 10, horizon + 20, 60, 20);
    const glm::vec3 sea = meanColour(image, 10, horizon - 70, 60, 20);
    const glm::vec3 skyLow = frame.sky.horizonColour;
    const glm::vec3 skyHigh = frame.sky.zenithColour;
    // The sky blends between its two colours, so each channel must lie between them. Which of the
    // two is larger can differ by channel, hence the min and max.
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_GE(sky[channel], std::min(skyLow[channel], skyHigh[channel]) - 0.08f)
            << "sky channel " << channel;
        EXPECT_LE(sky[channel], std::max(skyLow[channel], skyHigh[channel]) + 0.08f)
            << "sky channel " << channel;
    }
    EXPECT_LT(brightness(sea), brightness(sky) * 0.75f) << "the sea should be darker than the sky";
    EXPECT_GT(sea.b, sea.r) << "the sea should be blue";
    EXPECT_GT(sea.g, sea.r) << "the sea should be blue-green";

    // The bar is filled in its colour up to 60% of its width, from the left.
    const ShowcaseLayout layout = showcaseLayout();
    // The layout is given for a width of 1920, so in a 640 wide frame its rectangles shrink to a
    // third.
    const float scale = static_cast<float>(frameSize.x) / 1920.0f;
    const glm::vec4 bar = layout.barRect * scale;
    const int barRow = static_cast<int>(bar.y + bar.w * 0.5f);
    // Rectangles hold x, y, width and height, and barFill is a fraction of the width.
    const float fillEnd = bar.x + bar.z * layout.barFill;
    // The samples keep 2 to 3 pixels away from the ends of the filled part, where edge pixels may
    // mix two colours. The empty part below is walked in the same way.
    for (float x = bar.x + 3.0f; x < fillEnd - 2.0f; x += 4.0f) {
        const glm::vec3 c = colourAt(image, static_cast<int>(x), barRow);
        EXPECT_LT(glm::length(c - glm::vec3(layout.barColour)), 0.1f) << "filled part at x " << x;
    }
    for (float x = fillEnd + 3.0f; x < bar.x + bar.z - 2.0f; x += 4.0f) {
        const glm::vec3 c = colourAt(image, static_cast<int>(x), barRow);
        EXPECT_GT(glm::length(c - glm::vec3(layout.barColour)), 0.3f) << "empty part at x " << x;
    }

    // The title's letters: white pixels in both halves of its rectangle, none just below it.
    const glm::vec4 title = layout.titleRect * scale;
    // Counts pixels with all three channels above 0.93, which means bytes of 238 or more. The
    // upper bounds are exclusive, so the left and right halves share no column.
    auto whitePixels = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                count += glm::all(glm::greaterThan(colourAt(image, x, y), glm::vec3(0.93f)));
        }
        return count;
    };
    const int left = static_cast<int>(title.x), right = static_cast<int>(title.x + title.z);
    const int middle = (left + right) / 2;
    const int bottom = static_cast<int>(title.y), top = static_cast<int>(title.y + title.w);
    EXPECT_GT(whitePixels(left, bottom, middle, top), 150);
    EXPECT_GT(whitePixels(middle, bottom, right, top), 150);
    // Finding none in the strip below shows that the white counted above comes from the letters
    // and not from a bright background.
    EXPECT_EQ(whitePixels(left, bottom - 20, right, bottom - 5), 0);
}

TEST_F(ShowcaseRendering, LowerQualityKeepsThePictureAndTheInterfaceAtFullSize) {
    const FrameDesc frame = createShowcaseFrame(1.5f);
    FrameDesc black;
    black.sky.enabled = false;
    black.sea.enabled = false;
    black.camera.clearColour = {0, 0, 0, 1};
    // A window's framebuffer has one sample per pixel; the scaled scene is stretched onto it.
    RenderTarget singleSampled;
    // With no multisampling the scaled scene can be stretched onto the target. The fixture's own
    // target has 4 samples and would take the full-size path instead.
    ASSERT_TRUE(singleSampled.create(frameSize, 0));
    // Does what renderFrame does, but on the single-sampled target. The resolve has to come before
    // the pixels are read.
    auto draw = [&](const FrameDesc& desc, const RenderQuality& quality) {
        singleSampled.bind();
        renderer->render(desc, frameSize, quality);
        singleSampled.resolve();
        return readPixels(frameSize);
    };
    // Starts before the first draw, so the check at the end covers the OpenGL errors of all the
    // draws in this test.
    log::Capture capture;
    const Image full = draw(frame, {});
    const int horizon = horizonRow(frame, frameSize);
    const ShowcaseLayout layout = showcaseLayout();
    const glm::vec4 bar = layout.barRect * (static_cast<float>(frameSize.x) / 1920.0f);
    struct Case {
        const char* name;
        RenderQuality quality;
    };
    const Case cases[] = {
        {"medium", {0.75f, 1}},
        {"low", {0.5f, 0}},
        {"a scale below the least is raised to it", {0.01f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(black, {});  // nothing of the full picture may be left to pass for this one
        const Image image = draw(frame, c.quality);
        // The sky and the sea where they are in the full picture, in nearly its colours.
        for (int y : {horizon + 20, horizon - 70}) {
            // Scaling changes the resolution but not the projection, so the same rows show the
            // same parts of the scene. The averages even out the detail lost at low scale.
            const glm::vec3 expected = meanColour(full, 10, y, 60, 20);
            EXPECT_LT(glm::length(meanColour(image, 10, y, 60, 20) - expected), 0.06f)
                << "block at row " << y;
        }
        // The interface is drawn at full size: the bar's edges are as sharp as in the full picture.
        const int row = static_cast<int>(bar.y + bar.w * 0.5f);
        // One column lies just inside the bar's left edge and the other just before the end of its
        // filled part. If the interface were stretched along with the scene, neighbouring colours
        // would bleed into both.
        for (int x : {static_cast<int>(bar.x) + 1, static_cast<int>(bar.x + bar.z * layout.barFill) - 2}) {
            EXPECT_LT(glm::length(colourAt(image, x, row) - colourAt(full, x, row)), 0.02f)
                << "bar at x " << x;
        }
    }
    // A multisampled target takes no stretched copy: the scene is drawn at full size there.
    const Image multisampled = renderFrame(frame, {0.5f, 0});
    EXPECT_LT(glm::length(meanColour(multisampled, 10, horizon + 20, 60, 20) -
                          meanColour(full, 10, horizon + 20, 60, 20)),
              0.06f);
    EXPECT_FALSE(capture.contains(log::Level::Error, "OpenGL error"));
}

// A plain frame: no sky or sea, black background, the camera at the origin looking along +Z.
FrameDesc emptyFrame() {
    FrameDesc frame;
    frame.sky.enabled = false;
    frame.sea.enabled = false;
    frame.fog.enabled = false;
    frame.camera.clearColour = {0, 0, 0, 1};
    frame.light.direction = {0, 0, 1};  // lights what faces the camera
    return frame;
}

using SceneRendering = OffscreenFixture;

// The alias gives these tests a suite name of their own, so the fixture's window, renderer and
// target are made again for them and not shared with the showcase tests.
TEST_F(SceneRendering, QuadIsSeenFromItsFrontOnlyAndBatchesDrawEveryInstance) {
    FrameDesc frame = emptyFrame();
    const glm::mat4 ahead = glm::translate(glm::mat4(1.0f), {-1.5f, 0.0f, 5.0f});
    frame.meshes.push_back({media::BuiltinMeshKind::Quad, ahead, {1, 0, 0, 1}, {}});
    // Turned around, it shows its back to the camera and must be culled.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), {1.5f, 0.0f, 5.0f}),
                                         glm::radians(180.0f), glm::vec3(0, 1, 0));
    frame.meshes.push_back({media::BuiltinMeshKind::Quad, turned, {1, 0, 0, 1}, {}});
    InstancedBatch batch;
    batch.mesh = media::BuiltinMeshKind::Box;
    batch.colour = {0, 1, 0, 1};
    for (float x : {-2.0f, 0.0f, 2.0f})
        batch.models.push_back(glm::translate(glm::mat4(1.0f), {x, 1.6f, 6.0f}));
    frame.batches.push_back(batch);

    const Image image = renderFrame(frame);
    const glm::ivec2 centre = frameSize / 2;
    const CameraMatrices camera =
        computeCameraMatrices(frame.camera, static_cast<float>(frameSize.x) / frameSize.y);
    // Projects a world point to a pixel: a point straight ahead lands at (0, 0) after the division
    // by w and so at pixel (320, 180).
    auto pixelOf = [&](glm::vec3 world) {
        const glm::vec4 clip = camera.viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(frameSize));
    };
    EXPECT_GT(colourAt(image, pixelOf({-1.5f, 0, 5}).x, pixelOf({-1.5f, 0, 5}).y).r, 0.5f)
        << "front of the quad";
    EXPECT_LT(glm::length(colourAt(image, pixelOf({1.5f, 0, 5}).x, pixelOf({1.5f, 0, 5}).y)), 0.05f)
        << "back of the quad";
    EXPECT_LT(glm::length(colourAt(image, centre.x, centre.y)), 0.05f) << "nothing between the two";
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        // The boxes are centred at z 6 and are one unit deep, so the face towards the camera is at
        // 5.5. Projecting the centre instead would aim at a point inside the box.
        const glm::ivec2 p = pixelOf({x, 1.6f, 5.5f});
        EXPECT_GT(colourAt(image, p.x, p.y).g, 0.5f) << "instance at x " << x;
    }
}

TEST_F(SceneRendering, AdditiveParticlesBrightenAndLinesShow) {
    FrameDesc frame = emptyFrame();
    frame.particles.push_back({{-1.0f, 0.0f, 5.0f}, 1.0f, {1.0f, 0.5f, 0.1f, 1.0f}, ParticleBlend::Additive});
    // Lies 0.1 nearer than the first spot, so the two overlap on screen and their colours can add
    // up.
    frame.particles.push_back({{-1.0f, 0.0f, 4.9f}, 1.0f, {1.0f, 0.5f, 0.1f, 1.0f}, ParticleBlend::Additive});
    frame.lines.push_back({{{1.0f, -1.0f, 5.0f}, {1.0f, 1.0f, 5.0f}}, 0.2f, {0.0f, 0.0f, 1.0f, 1.0f}});
    const Image image = renderFrame(frame);
    const CameraMatrices camera =
        computeCameraMatrices(frame.camera, static_cast<float>(frameSize.x) / frameSize.y);
    auto colourOf = [&](glm::vec3 world) {
        const glm::vec4 clip = camera.viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(frameSize);
        return colourAt(image, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const glm::vec3 fire = colourOf({-1.0f, 0.0f, 5.0f});
    EXPECT_GT(fire.r, 0.95f) << "two additive spots add up";
    // Green is the telling channel: one spot carries 0.5 and two carry 1.0, so passing 0.6 takes
    // both, while red is already 1.0 in a single spot.
    EXPECT_GT(fire.g, 0.6f);
    EXPECT_GT(colourOf({1.0f, 0.5f, 5.0f}).b, 0.9f) << "the line";
    EXPECT_LT(glm::length(colourOf({0.0f, 0.0f, 5.0f})), 0.05f);
}

TEST_F(SceneRendering, TheSeaShowsRightUpToTheCameraWhateverItsNearPlane) {
    // Low over the water and looking down, as through a scope whose view begins far out.
    FrameDesc frame;
    frame.camera.position = {0.0f, 3.0f, 0.0f};
    frame.camera.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    frame.camera.verticalFovDegrees = 60.0f;
    // Changes only the near plane and keeps the rest of the frame, so a difference between the two
    // pictures can come from nothing else.
    auto bottomWithNearPlane = [&](float nearPlane) {
        frame.camera.nearPlane = nearPlane;
        const Image image = renderFrame(frame);
        return meanColour(image, 200, 10, 240, 40);
    };
    const glm::vec3 close = bottomWithNearPlane(0.3f);
    // The bottom edge of the view points about 50 degrees down, 20 of pitch plus half of the 60
    // degree field. Water 3 units below is met there after about 4 units, far in front of a near
    // plane at 30.
    const glm::vec3 far = bottomWithNearPlane(30.0f);
    EXPECT_GT(close.b, close.r) << "the water below the camera";
    EXPECT_LT(glm::length(far - close), 0.12f) << "no hole where the near plane cuts the sea";
}

TEST_F(SceneRendering, BrokenShaderIsReportedByName) {
    log::Capture capture;
    ShaderProgram broken;
    // The vertex source lacks a semicolon and cannot compile. The name passed here and the stage
    // that failed must both appear in the log, or a broken shader could not be told from the
    // others.
    EXPECT_FALSE(broken.create("broken test shader", {"void main() { gl_Position = vec4(1.0) }\n"},
                               {"layout(location = 0) out vec4 c; void main() { c = vec4(1.0); }\n"}));
    EXPECT_FALSE(broken.isValid());
    EXPECT_TRUE(capture.contains(log::Level::Error, "Shader \"broken test shader\" (vertex)"));
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

// The Radeon entry mentions LLVM but is hardware, so matching on that word alone would be wrong.
// An empty name counts as hardware too.
TEST(SoftwareRenderer, IsToldByTheRenderersName) {
    struct Case {
        const char* name;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Microsoft Basic Render Driver / Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRendererName(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace engine::render
