#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/Registration.h"
#include "app/autopilot/Controls.h"
#include "enemies/EnemyHits.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "feedback/BaseHitFeedback.h"
#include "feedback/HitMarker.h"
#include "tests/app/ScreenshotRun.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kMiddleX = kWidth / 2;
constexpr int kMiddleY = kHeight / 2;
// Long enough that a slow software renderer still draws the effect in the picture.
constexpr float kHeldSeconds = 30.0f;

bool isRed(glm::ivec4 c) { return c.r > 170 && c.g < 120 && c.b < 120; }
bool isPulsedBar(glm::ivec4 c) { return c.r > 180 && c.g > 120; }

int count(const Picture& picture, int x0, int y0, int x1, int y1, bool (*test)(glm::ivec4)) {
    int found = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) found += test(picture.at(x, y)) ? 1 : 0;
    return found;
}

// How many of the four diagonal spots at that distance from the middle hold a matching pixel.
int diagonalsWith(const Picture& picture, int distance, bool (*test)(glm::ivec4)) {
    int spots = 0;
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const int x = kMiddleX + sx * distance;
            const int y = kMiddleY + sy * distance;
            spots += count(picture, x - 3, y - 3, x + 4, y + 4, test) > 0 ? 1 : 0;
        }
    return spots;
}

struct Shot {
    const char* name;
    std::function<void()> cause;
    std::function<void(const Picture&)> check;
};

// The gameplay scene at the start of play with the burst machine gun; each case causes one
// event and checks what the player sees of it a couple of frames later.
TEST(HitFeedbackScreenshot, AHitAKillAndABaseHitEachShowTheirFeedback) {
    const Shot shots[] = {
        {"hit", [] { ReportPlayerHit(false, 3); },
         [](const Picture& p) {
             EXPECT_EQ(diagonalsWith(p, 10, isWhite), 4) << "a white cross round the crosshair";
             EXPECT_EQ(diagonalsWith(p, 10, isRed), 0);
         }},
        {"kill", [] { ReportPlayerHit(true, 2); },
         [](const Picture& p) {
             EXPECT_EQ(diagonalsWith(p, 15, isRed), 4) << "a bigger red cross round the crosshair";
             EXPECT_GT(count(p, kMiddleX - 60, kMiddleY - 52, kMiddleX + 60, kMiddleY - 28, isRed), 20)
                 << "the kill line below the crosshair";
         }},
        {"base hit", [] { HurtPlayer(); },
         [](const Picture& p) {
             const glm::ivec4 edge = p.at(1, kMiddleY);
             EXPECT_GT(edge.r, edge.g + 80) << "the left edge is red, not " << describe(edge);
             const glm::ivec4 middle = p.at(kMiddleX + 60, kMiddleY + 60);
             EXPECT_LT(middle.r, middle.b) << "the middle of the view stays clear, not " << describe(middle);
             // White under the red flash: bright in red and green, where the resting bar is green only.
             EXPECT_GT(count(p, 40, 326, 160, 334, isPulsedBar), 200)
                 << "the fleet's bar pulses toward white";
         }},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        engine::test::TestWorld tw;
        registerAllComponents();
        tw.world().preferences().setInt("IsFirstTime", 1);
        tw.world().preferences().setInt("SelectedVehicleId", 2);
        ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
        tw.step(2);
        const auto play = autopilot::findButton(tw.world(), "TapToPlay");
        ASSERT_TRUE(play.has_value());
        tw.tap(*play);
        tw.advance(0.5);
        ASSERT_NE(HitMarker::instance, nullptr);
        ASSERT_NE(BaseHitFeedback::instance, nullptr);
        HitMarker::instance->hitSeconds = HitMarker::instance->killSeconds = kHeldSeconds;
        HitMarker::instance->killTextSeconds = kHeldSeconds;
        BaseHitFeedback::instance->flashSeconds = BaseHitFeedback::instance->pulseSeconds = kHeldSeconds;
        shot.cause();

        const ScreenshotRun run =
            takeScreenshot(tw.world(), std::string("feedback-") + shot.name, 2, kWidth, kHeight);
        if (run.exitCode == kExitNoWindow) GTEST_SKIP() << "No OpenGL context can be made on this machine";
        ASSERT_EQ(run.exitCode, kExitOk);
        const Picture picture(run.file);
        ASSERT_NE(picture.rgba, nullptr) << stbi_failure_reason();
        shot.check(picture);
        std::filesystem::remove_all(run.folder);
    }
}

}  // namespace
}  // namespace app
