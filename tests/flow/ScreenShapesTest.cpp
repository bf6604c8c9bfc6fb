/*
 * Loads the real gameplay scene at several screen sizes and checks that interface elements stay
 * inside the screen without covering each other, and that visible text is no smaller than a set
 * minimum. Each shape gets a fresh TestWorld, and the screen size is set before the scene loads.
 * The layout test measures rectangles of elements named by path, while the text test walks the
 * world's draw list and so needs no list of names. Both measure the home screen, tap the play
 * button, run some frames and measure again in play.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/ui/DrawList.h"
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
        // Filled in the order of paths, one entry for each even when a check fails, because EXPECT
        // does not leave the function. The messages below rely on rects[i] belonging to paths[i].
        std::vector<engine::Rect> rects;
        for (const std::string& path : paths) {
            EXPECT_TRUE(isOn(tw, path)) << shape << ": " << path << " is not shown";
            const engine::Rect r = rectOf(tw, path);
            // With a margin of 10 on a 540x1170 screen, x must stay within 10 to 530 and y within
            // 10 to 1160.
            EXPECT_GE(r.min.x, margin) << shape << ": " << path;
            EXPECT_GE(r.min.y, margin) << shape << ": " << path;
            EXPECT_LE(r.max().x, screen.x - margin) << shape << ": " << path;
            EXPECT_LE(r.max().y, screen.y - margin) << shape << ": " << path;
            rects.push_back(r);
        }
        // Starting j after i compares each pair once and no element with itself. A list of one
        // path therefore checks only the screen's edges.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j]))
                    << shape << ": " << paths[i] << " covers " << paths[j];
    }

    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so elements that merely touch do not overlap: x ranges 0 to
        // 100 and 100 to 200 fail on 100 < 100.
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    }
};

TEST_F(ScreenShapesTest, TheHudAndThePanelsFitEveryScreenShapeWithoutOverlapping) {
    struct Shape {
        const char* name;
        glm::vec2 pixels;
    };
    const Shape shapes[] = {{"16:9", {1920, 1080}},          {"4:3", {1440, 1080}},
                            {"21:9", {2560, 1080}},          {"portrait", {1080, 1920}},
                            {"phone 540x1170", {540, 1170}}, {"phone 720x1560", {720, 1560}}};
    const std::vector<std::string> home = {
        "Canvas/Home/Title",       "Canvas/Home/Tagline",        "Canvas/Home/PlayButton",
        "Canvas/Home/StoreButton", "Canvas/Home/SettingsButton", "Canvas/CoinsBox",
    };
    // List an element or its parent, not both: a child drawn inside its parent would be reported
    // as an overlap.
    const std::vector<std::string> hud = {
        "Canvas/Gameplay/TopBar/PlayerLabel",
        "Canvas/Gameplay/TopBar/PlayerHealth",
        "Canvas/Gameplay/TopBar/OpponentLabel",
        "Canvas/Gameplay/TopBar/OpponentHealth",
        "Canvas/Gameplay/BarsNote",
        "Canvas/Gameplay/MissionText",
        "Canvas/Gameplay/PauseButton",
        "Canvas/Gameplay/TargetsBox",
        "Canvas/Gameplay/ZoomSystem/FireButton",
        "Canvas/CoinsBox",
        "Canvas/FrameRate",
    };
    for (const Shape& shape : shapes) {
        engine::test::TestWorld tw;
        engine::input::setScreenSize(shape.pixels);
        // The first mission, past its tutorial: the note on the bars shows too.
        loadSecondRun(tw);
        expectLaidOut(tw, home, shape.pixels, 10.0f, shape.name);
        tapOn(tw, "Canvas/Home/PlayButton");
        tw.step(10);
        expectLaidOut(tw, hud, shape.pixels, 10.0f, shape.name);

        for (const char* panel :
             {"Canvas/Pause/PausePanel", "Canvas/Pause/SettingsPanel", "Canvas/Pause/QuitPanel"}) {
            // Panels are switched on directly, one at a time, and each is hidden again before the
            // next. Only the panel's box is measured, so the HUD behind it does not count as
            // covered.
            tw.world().findObject(panel)->setActive(true);
            expectLaidOut(tw, {std::string(panel) + "/Box"}, shape.pixels, 10.0f, shape.name);
            tw.world().findObject(panel)->setActive(false);
        }
    }
}

// On a phone held upright every text the player reads is at least a phone's caption size (about
// 3.3% of the screen's width: 18 pixels on a 540-pixel-wide phone), on the home screen, in
// play, with a gun's hint and the tutorial's; wide windows keep their sizes.
TEST_F(ScreenShapesTest, EveryTextIsAtLeastAPhonesCaptionSizeOnAPhone) {
    struct Shape {
        const char* name;
        glm::vec2 pixels;
        float smallest;
    };
    // Both phones use a thirtieth of the width, 540 / 30 = 18 and 720 / 30 = 24. The wide window
    // has a plain floor of 16 pixels instead.
    const Shape shapes[] = {{"phone 540x1170", {540, 1170}, 18.0f},
                            {"phone 720x1560", {720, 1560}, 24.0f},
                            {"16:9 1280x720", {1280, 720}, 16.0f}};
    auto expectReadable = [](engine::test::TestWorld& tw, const Shape& shape, const char* screen) {
        int texts = 0;
        for (const engine::ui::DrawItem& item : engine::ui::collectDrawList(tw.world())) {
            const auto* text = std::get_if<engine::ui::TextDraw>(&item);
            // Items of other kinds give a null pointer here. Empty or nearly transparent texts are
            // skipped because the player cannot read them.
            if (text == nullptr || text->text.empty() || text->color.a <= 0.05f) continue;
            ++texts;
            EXPECT_GE(text->fontSize, shape.smallest)
                << shape.name << ", " << screen << ": \"" << text->text << "\"";
        }
        // Without this count a blank screen would pass, as the loop would have nothing to check.
        EXPECT_GT(texts, 2) << shape.name << ", " << screen << ": nothing to read";
    };
    for (const Shape& shape : shapes) {
        {
            // The inner braces destroy this world before the next one is created, so the two never
            // exist together.
            engine::test::TestWorld tw;
            engine::input::setScreenSize(shape.pixels);
            ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
            tw.step(2);
            expectReadable(tw, shape, "home");
            tapOn(tw, "Canvas/Home/PlayButton");
            tw.step(5);
            expectReadable(tw, shape, "tutorial");
        }
        engine::test::TestWorld tw;
        engine::input::setScreenSize(shape.pixels);
        // The counter starts at zero, so 1 means mission 2. Both preferences are written before
        // the scene loads.
        tw.world().preferences().setInt("LevelNumber", 1);
        tw.world().preferences().setInt("SelectedVehicleId", 3);
        loadSecondRun(tw);
        tapOn(tw, "Canvas/Home/PlayButton");
        tw.step(5);
        // The size check ignores empty texts, so a missing hint would otherwise go unnoticed.
        EXPECT_FALSE(
            tw.world().findObject("Canvas/Gameplay/Hints/GunIntro")->get<engine::Text>()->text.empty());
        expectReadable(tw, shape, "mission 2 with the crosshair machine gun");
    }
}

}  // namespace
