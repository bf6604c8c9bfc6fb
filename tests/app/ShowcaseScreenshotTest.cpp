#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <glm/vec4.hpp>
#include <string>

#include "app/Host.h"
#include "app/Registration.h"
#include "app/desktop/DesktopHost.h"
#include "engine/core/Scenes.h"
#include "tests/app/ScreenshotRun.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool isBarGreen(glm::ivec4 c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60; }
bool isBlue(glm::ivec4 c) { return c.b > c.r + 30; }
int brightness(glm::ivec4 c) { return c.r + c.g + c.b; }

// The Showcase scene, run by the desktop host as `seaguard --scene Showcase --screenshot FILE
// --frames 10 --size 640x360` would, and the picture looked at as a person would.
TEST(ShowcaseScreenshot, ShowsSkySeaTheBarAtSixtyPercentAndTheTitle) {
    engine::test::TestWorld tw;
    registerAllComponents();
    ASSERT_TRUE(tw.world().scenes().loadNow("Showcase"));

    const ScreenshotRun run = takeScreenshot(tw.world(), "showcase", 10, kWidth, kHeight);
    if (run.exitCode == kExitNoWindow) {
        std::string why;
        for (const auto& line : tw.log().lines()) why += line.text + "\n";
        GTEST_SKIP() << "No OpenGL context can be made on this machine:\n" << why;
    }
    ASSERT_EQ(run.exitCode, kExitOk);
    for (const auto& line : tw.log().lines())
        EXPECT_FALSE(engine::log::isProblem(line.level)) << "the scene plays cleanly: " << line.text;

    const Picture picture(run.file);
    ASSERT_NE(picture.rgba, nullptr) << stbi_failure_reason();
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // The horizon lies a little above the middle (the camera looks 6 degrees down).
    for (const glm::ivec2 p :
         {glm::ivec2{60, 240}, glm::ivec2{580, 260}, glm::ivec2{60, 120}, glm::ivec2{200, 60}}) {
        const bool sky = p.y > kHeight / 2 + 40;
        EXPECT_TRUE(isBlue(picture.at(p.x, p.y)))
            << (sky ? "sky" : "sea") << " at " << p.x << "," << p.y << ": " << describe(picture.at(p.x, p.y));
    }
    EXPECT_GT(brightness(picture.at(60, 240)), brightness(picture.at(60, 120)) + 150)
        << "sky above, darker sea below";

    // The bar is 600x36 canvas units at the bottom centre, a third of that in this window:
    // x 220..420, y 30..42. Filled to 0.6 it is green up to x 340.
    int lastGreen = -1;
    for (int x = 200; x < 440; ++x)
        if (isBarGreen(picture.at(x, 36))) lastGreen = x;
    EXPECT_TRUE(isBarGreen(picture.at(224, 36))) << describe(picture.at(224, 36));
    EXPECT_NEAR(lastGreen, 340, 2) << "the fill ends at 60% of the bar";
    EXPECT_FALSE(isBarGreen(picture.at(380, 36))) << describe(picture.at(380, 36));

    // The title is white text centred near the top: y 300..343, x 187..453.
    const int white = countWhite(picture, 187, 300, 454, 344);
    // The letters' dark outline takes their soft edges, so only their cores count as white.
    EXPECT_GT(white, 1250) << "the letters of SEAGUARD";
    EXPECT_LT(white, 267 * 44 / 2) << "letters, not a white box";
    for (int x : {20, 150, 500, 620})
        EXPECT_FALSE(isWhite(picture.at(x, 320))) << "beside the title, x " << x;
    std::filesystem::remove_all(run.folder);
}

}  // namespace
}  // namespace app
