/*
 * Plays the store through real taps and presses until a shot marks the target board, then checks
 * that the mark can be seen in a rendered picture. The hole's place comes from the board's own
 * damage record, projected by the main camera before the desktop host takes the screenshot. That
 * projected point, scaled to the picture, is where dark pixels are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Registration.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/effects/Damageable.h"
#include "engine/media/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/ScreenshotRun.h"
#include "tests/support/TestWorld.h"

namespace app {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Near black: all three channels must be under 40 of 255, so a merely shaded board does not count.
bool isHole(glm::ivec4 c) { return c.r < 40 && c.g < 40 && c.b < 40; }

// The store open on the rifle after a short test burst: the target board behind the stand shows
// the bullet hole where the shot struck, dark against the board.
TEST(StoreTargetScreenshot, ShowsABulletHoleOnTheTarget) {
    engine::test::TestWorld tw;
    registerAllComponents();
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step(2);
    auto* storeButton =
        dynamic_cast<engine::RectTransform*>(&tw.world().findObject("Canvas/Home/StoreButton")->transform());
    ASSERT_NE(storeButton, nullptr);
    tw.tap(storeButton->screenRect().center());
    tw.advance(1.0);
    engine::SceneObject* gun = tw.world().findObject("Store/Stand/Gun_0");
    ASSERT_NE(gun, nullptr);
    // The press takes screen coordinates, so the gun's world position is projected first; the
    // depth in z is dropped.
    const glm::vec3 onGun = engine::Camera::main()->worldToScreenPoint(gun->transform().position());
    tw.press({onGun.x, onGun.y});
    tw.advance(0.5);
    tw.release();
    tw.step();
    auto* board = tw.world().findObject("Store/Stand/TargetBoard")->get<engine::effects::Damageable>();
    ASSERT_GT(board->getDecalCount(), 0u);
    // Viewport coordinates are fractions of the view, so they still fit when the picture's size
    // differs from the test world's screen.
    const glm::vec3 hole = engine::Camera::main()->worldToViewportPoint(board->getRecords().back().hitPoint);

    const ScreenshotRun run = takeScreenshot(tw.world(), "store-target", 2, kWidth, kHeight);
    if (run.exitCode == kExitNoWindow) GTEST_SKIP() << "No OpenGL context can be made on this machine";
    ASSERT_EQ(run.exitCode, kExitOk);
    const Picture picture(run.file);
    ASSERT_NE(picture.rgba, nullptr) << stbi_failure_reason();

    const int x = static_cast<int>(hole.x * kWidth);
    const int y = static_cast<int>(hole.y * kHeight);
    int dark = 0;
    // A block of 9x9 pixels round the hole allows for rounding; at least 5 of its 81 must be dark.
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) dark += isHole(picture.at(x + dx, y + dy)) ? 1 : 0;
    EXPECT_GT(dark, 4) << "a hole at " << x << "," << y << "; the board there is "
                       << describe(picture.at(x + 8, y));
    std::filesystem::remove_all(run.folder);
}

}  // namespace
}  // namespace app
