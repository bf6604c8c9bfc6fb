#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Host.h"
#include "app/Registration.h"
#include "app/desktop/DesktopHost.h"
#include "engine/core/Scenes.h"
#include "engine/services/DemoAdNetwork.h"
#include "services/AdManager.h"
#include "tests/app/ScreenshotRun.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

bool isDark(glm::ivec4 c) { return c.r + c.g + c.b < 90; }
bool isPanelBlue(glm::ivec4 c) { return c.b > 130 && c.b > c.r + 70 && c.g > c.r + 30; }
bool isCloseRed(glm::ivec4 c) { return c.r > 190 && c.g < 110 && c.b < 100; }
bool isGold(glm::ivec4 c) { return c.r > 200 && c.g > 150 && c.b < 90; }

// A rewarded video of the demo network over the Showcase scene, half a second in, drawn by the
// desktop host as a screenshot run draws it, and looked at as a player would.
TEST(AdvertCardScreenshot, CoversTheGameWithTheAdvertItsBarAndTheCloseControl) {
    engine::test::TestWorld tw;
    registerAllComponents();
    ASSERT_TRUE(tw.world().scenes().loadNow("Showcase"));
    auto owned = std::make_unique<engine::services::DemoAdNetwork>(5.0);
    engine::services::DemoAdNetwork& demo = *owned;
    engine::services::AdNetwork::setCurrent(std::move(owned));
    int outcomes = 0;
    AdManager::ShowRewarded(
        AdVariantReference("Gun Unlocked"), [&](bool) { ++outcomes; }, "", {}, "Triple your coins");

    const ScreenshotRun run = takeScreenshot(tw.world(), "advert", 30, kWidth, kHeight);
    if (run.exitCode == kExitNoWindow) GTEST_SKIP() << "No OpenGL context can be made on this machine";
    ASSERT_EQ(run.exitCode, kExitOk);
    EXPECT_EQ(outcomes, 0) << "the video is still playing";

    const Picture picture(run.file);
    ASSERT_NE(picture.rgba, nullptr) << stbi_failure_reason();
    // The canvas is a third of its 1920x1080 reference here. Outside the card's panel
    // (x 137..503, y 73..287) the game is hidden behind the dark backdrop.
    for (const glm::ivec2 p :
         {glm::ivec2{20, 20}, glm::ivec2{600, 340}, glm::ivec2{60, 240}, glm::ivec2{580, 60}})
        EXPECT_TRUE(isDark(picture.at(p.x, p.y)))
            << "backdrop at " << p.x << "," << p.y << ": " << describe(picture.at(p.x, p.y));
    EXPECT_TRUE(isPanelBlue(picture.at(160, 270))) << describe(picture.at(160, 270));
    EXPECT_TRUE(isPanelBlue(picture.at(480, 90))) << describe(picture.at(480, 90));

    // The close control: 126x40 centred at (320, 107), red around its white label.
    EXPECT_TRUE(isCloseRed(picture.at(262, 107))) << describe(picture.at(262, 107));
    EXPECT_TRUE(isCloseRed(picture.at(378, 107))) << describe(picture.at(378, 107));
    EXPECT_GT(countWhite(picture, 280, 95, 360, 120), 60) << "the letters of Close";

    // The bar (x 177..463 at y 183) has filled a tenth of the way: gold first, dark after.
    EXPECT_TRUE(isGold(picture.at(182, 183))) << describe(picture.at(182, 183));
    EXPECT_FALSE(isGold(picture.at(300, 183))) << describe(picture.at(300, 183));

    // What watching gives near the top of the panel, and the countdown under the bar.
    EXPECT_GT(countWhite(picture, 170, 236, 470, 266), 300) << "the letters of Triple your coins";
    EXPECT_GT(countWhite(picture, 200, 145, 440, 166), 100) << "Reward in 5 s";
    demo.close();
    EXPECT_EQ(outcomes, 1);
    std::filesystem::remove_all(run.folder);
}

}  // namespace
}  // namespace app
