/*
 * Lays out the real gameplay scene at four screen sizes and checks that the play display and the
 * three panel boxes stay inside the screen and that the display's elements do not cover each
 * other. Each size gets a new world, in which play is started before anything is measured. The
 * shape's name goes into the failure messages, because one test runs through all sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "tests/flow/GameplaySceneTest.h"
#include "tests/support/TestWorld.h"

namespace {

// The real gameplay scene laid out on the screens players have: wide, old, ultrawide, a phone
// held upright.
class ScreenShapesTest : public flow_test::GameplaySceneTest {
protected:
    // Every element lies on the screen, at least `margin` pixels from its edges, and none covers
    // another.
    static void expectLaidOut(engine::test::TestWorld& tw, const std::vector<std::string>& paths,
                              glm::vec2 screen, float margin, const std::string& shape) {
        std::vector<engine::Rect> rects;
        for (const std::string& path : paths) {
            EXPECT_TRUE(isOn(tw, path)) << shape << ": " << path << " is not shown";
            const engine::Rect r = rectOf(tw, path);
            EXPECT_GE(r.min.x, margin) << shape << ": " << path;
            EXPECT_GE(r.min.y, margin) << shape << ": " << path;
            EXPECT_LE(r.max().x, screen.x - margin) << shape << ": " << path;
            EXPECT_LE(r.max().y, screen.y - margin) << shape << ": " << path;
            // Added for every path, even after a failed check, so that rects[i] keeps belonging to
            // paths[i] below.
            rects.push_back(r);
        }
        // Starting j at i + 1 compares each pair once and no element with itself.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j]))
                    << shape << ": " << paths[i] << " covers " << paths[j];
    }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so elements that merely touch do not overlap: spans 0 to 100
        // and 100 to 200 fail the test 100 < 100.
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
};

TEST_F(ScreenShapesTest, TheHudAndThePanelsFitEveryScreenShapeWithoutOverlapping) {
    struct Shape {
        const char* name;
        glm::vec2 pixels;
    };
    const Shape shapes[] = {
        {"16:9", {1920, 1080}}, {"4:3", {1440, 1080}}, {"21:9", {2560, 1080}}, {"portrait", {1080, 1920}}};
    const std::vector<std::string> hud = {
        "Canvas/Gameplay/TopBar/PlayerLabel",
        "Canvas/Gameplay/TopBar/PlayerHealth",
        "Canvas/Gameplay/TopBar/OpponentLabel",
        "Canvas/Gameplay/TopBar/OpponentHealth",
        "Canvas/Gameplay/MissionText",
        "Canvas/Gameplay/PauseButton",
        "Canvas/Gameplay/TargetsBox",
        "Canvas/Gameplay/ZoomSystem/FireButton",
        "Canvas/CoinsBox",
        "Canvas/FrameRate",
    };
    for (const Shape& shape : shapes) {
        engine::test::TestWorld tw;
        // Set before the scene loads, so that loading and layout already work with this shape.
        engine::input::setScreenSize(shape.pixels);
        loadSecondRun(tw);
        tapOn(tw, "Canvas/Home/PlayButton");
        tw.step(10);
        expectLaidOut(tw, hud, shape.pixels, 10.0f, shape.name);

        for (const char* panel :
             {"Canvas/Pause/PausePanel", "Canvas/Pause/SettingsPanel", "Canvas/Pause/QuitPanel"}) {
            // The panel is switched on directly, without pausing, and off again before the next
            // one. Its box is the sole path passed, so the margins are checked and there is no
            // pair to compare.
            tw.world().findObject(panel)->setActive(true);
            expectLaidOut(tw, {std::string(panel) + "/Box"}, shape.pixels, 10.0f, shape.name);
            tw.world().findObject(panel)->setActive(false);
        }
    }
}

}  // namespace
