#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/vec4.hpp>
#include <string>

#include "app/Registration.h"
#include "engine/core/Scenes.h"
#include "tests/app/ScreenshotRun.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool isGold(glm::ivec4 c) { return c.r > 170 && c.g > 120 && c.b < 90; }
bool isViolet(glm::ivec4 c) { return c.b > 120 && c.r > 100 && c.g < 90; }

int count(const Picture& picture, const std::function<bool(glm::ivec4)>& matches, int x0, int y0, int x1,
          int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += matches(picture.at(x, y)) ? 1 : 0;
    return n;
}

// The Toolkit scene, as `seaguard --scene Toolkit --screenshot FILE --frames 50 --size 640x360`
// takes it: 0.8 s in, the first payment's coins and gems are in the air between the chest
// (left) and the vault (right), and the coin counter at the top right has started to count.
TEST(ToolkitScreenshot, ShowsCoinsAndGemsInFlightAndTheCounter) {
    engine::test::TestWorld tw;
    registerAllComponents();
    ASSERT_TRUE(tw.world().scenes().loadNow("Toolkit"));

    const ScreenshotRun run = takeScreenshot(tw.world(), "toolkit", 50, kWidth, kHeight);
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

    // The arc between the chest and the vault, over the pier.
    EXPECT_GT(count(picture, isGold, 180, 150, 400, 260), 40) << "flying coins";
    EXPECT_GT(count(picture, isViolet, 180, 150, 400, 260), 40) << "flying gems";
    // The coin counter's digits in its dark box at the top right.
    const int digits = count(picture, isGold, 440, 300, 630, 352);
    EXPECT_GT(digits, 150) << "the counter's amount";
    EXPECT_LT(digits, 190 * 52 / 2) << "digits, not a gold box";
    EXPECT_GT(count(picture, isViolet, 440, 250, 630, 300), 100) << "the gems label";
    std::filesystem::remove_all(run.folder);
}

}  // namespace
}  // namespace app
