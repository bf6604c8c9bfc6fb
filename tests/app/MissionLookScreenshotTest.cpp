// The first and the last mission seen in a window: the first under a blue morning sky, the last
// under the red sky of a storm at dusk.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/vec3.hpp>
#include <string>

#include "app/Registration.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/ScreenshotRun.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The average colour of the sky a little above the horizon, right of the gun and above the deck.
glm::vec3 skyOf(const Picture& picture) {
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int y = kHeight * 68 / 100; y < kHeight * 74 / 100; ++y)
        for (int x = kWidth * 70 / 100; x < kWidth * 95 / 100; ++x, ++count) {
            const glm::ivec4 c = picture.at(x, y);
            sum += glm::vec3(c.r, c.g, c.b);
        }
    return sum / static_cast<float>(count);
}

// Starts the given mission from the home screen and photographs it a second into play.
glm::vec3 skyOfMission(int mission) {
    engine::test::TestWorld tw;
    registerAllComponents();
    tw.world().preferences().setInt("IsFirstTime", 1);
    tw.world().preferences().setInt("LevelNumber", mission - 1);
    EXPECT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step(2);
    auto* play =
        dynamic_cast<engine::RectTransform*>(&tw.world().findObject("Canvas/Home/PlayButton")->transform());
    EXPECT_NE(play, nullptr);
    if (play == nullptr) return glm::vec3(-1.0f);
    tw.tap(play->screenRect().center());
    tw.advance(1.0);
    const ScreenshotRun run =
        takeScreenshot(tw.world(), "mission-" + std::to_string(mission), 2, kWidth, kHeight);
    if (run.exitCode == kExitNoWindow) return glm::vec3(-1.0f);
    EXPECT_EQ(run.exitCode, kExitOk);
    const Picture picture(run.file);
    EXPECT_NE(picture.rgba, nullptr) << stbi_failure_reason();
    const glm::vec3 sky = picture.rgba != nullptr ? skyOf(picture) : glm::vec3(-1.0f);
    std::filesystem::remove_all(run.folder);
    return sky;
}

TEST(MissionLookScreenshot, TheFirstMissionHasABlueSkyAndTheLastARedOne) {
    const glm::vec3 first = skyOfMission(1);
    if (first.r < 0.0f) GTEST_SKIP() << "No OpenGL context can be made on this machine";
    const glm::vec3 last = skyOfMission(12);
    EXPECT_GT(first.b, first.r + 40.0f)
        << "Mission 1's sky is " << first.r << "," << first.g << "," << first.b;
    EXPECT_GT(last.r, last.b + 40.0f) << "Mission 12's sky is " << last.r << "," << last.g << "," << last.b;
}

}  // namespace
}  // namespace app
