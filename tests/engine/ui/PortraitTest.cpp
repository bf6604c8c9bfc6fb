/*
 * Checks how the interface adapts to the shape of the window, first through the scaling rule alone
 * and then on elements in a world. The rule turns a window size and two reference resolutions into
 * a scale and a canvas size. The scene tests change the screen size and read back the rectangles
 * of a box that shrinks to fit and of a bar with a separate portrait placement. Positions and
 * sizes are in canvas units, so the expected numbers depend on the canvas each window produces.
 */
#include <gtest/gtest.h>

#include "engine/input/Feed.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/PortraitLayout.h"
#include "tests/engine/ui/UiScene.h"

namespace engine::test {
namespace {

// Wide windows keep the one rule they always had; an upright window is matched against the
// portrait reference, so a phone's width is not a sliver of a 1920-unit canvas.
TEST(CanvasScalingRule, UprightWindowsUseThePortraitReferenceAndWideOnesKeepTheirs) {
    struct Case {
        const char* name;
        glm::vec2 window, portrait;
        float scale;
        glm::vec2 canvas;
    };
    // A portrait reference of zero stands for the wide one turned on its side, 1080x1920. A
    // 540-pixel width then gives 540 / 1080 = 0.5 and a canvas height of 1170 / 0.5 = 2340.
    const glm::vec2 turned{0, 0};
    // The smaller of the two ratios wins, so the reference always fits and the canvas grows along
    // the other axis. For 1024x768 they are 0.533 and 0.711, giving a height of 768 / 0.533 =
    // 1440. For 540x1170 against 900x1600 they are 0.6 and 0.731, giving 1170 / 0.6 = 1950.
    const Case cases[] = {
        {"16:9 at the reference", {1920, 1080}, {900, 1600}, 1.0f, {1920, 1080}},
        {"16:9 window", {1280, 720}, {900, 1600}, 2.0f / 3.0f, {1920, 1080}},
        {"4:3 window: taller canvas", {1024, 768}, {900, 1600}, 1024.0f / 1920.0f, {1920, 1440}},
        {"square window counts as wide", {900, 900}, {900, 1600}, 900.0f / 1920.0f, {1920, 1920}},
        {"phone, the reference turned", {540, 1170}, turned, 0.5f, {1080, 2340}},
        {"phone 540x1170", {540, 1170}, {900, 1600}, 0.6f, {900, 1950}},
        {"phone 720x1560", {720, 1560}, {900, 1600}, 0.8f, {900, 1950}},
        {"upright tablet 1080x1920", {1080, 1920}, {900, 1600}, 1.2f, {900, 1600}},
    };
    for (const Case& c : cases) {
        const ui::CanvasScaling s = ui::computeCanvasScaling(c.window, {1920, 1080}, c.portrait);
        EXPECT_NEAR(s.scale, c.scale, 1e-4f) << c.name;
        EXPECT_NEAR(s.canvasSize.x, c.canvas.x, 0.5f) << c.name;
        EXPECT_NEAR(s.canvasSize.y, c.canvas.y, 0.5f) << c.name;
    }
    // The hints' 32 units on a 540-pixel-wide phone: a phone's caption size, not a third of it.
    EXPECT_GE(32.0f * ui::computeCanvasScaling({540, 1170}, {1920, 1080}, {900, 1600}).scale, 18.0f);
    // Leaving out the portrait reference differs from passing zeros: the width is matched against
    // 1920, and 32 * 540 / 1920 is 9 pixels.
    EXPECT_LT(32.0f * ui::computeCanvasScaling({540, 1170}, {1920, 1080}).scale, 10.0f)
        << "the wide reference alone leaves a phone unreadable";
}

using PortraitScreen = UiScene;

// A settings box made for a wide screen, on a phone held upright: 1340 units on a 900-unit canvas.
TEST_F(PortraitScreen, ABoxThatShrinksToFitLiesInsideANarrowCanvasWithItsChildren) {
    input::setScreenSize({540, 1170});
    Canvas& c = canvas("Canvas");
    c.portraitReferenceResolution = {900, 1600};
    // The canvas is 900x1950 units here, so {450, 975} is its centre and the 1340-unit box sticks
    // out on both sides.
    RectTransform& box = element("Box", c.transform(), {450, 975}, {1340, 940});
    // 670 is half the box's width, so the button shares the box's centre line and must stay at x
    // 450 when the box shrinks.
    RectTransform& button = element("Button", box, {670, 100}, {400, 100});
    EXPECT_NEAR(box.canvasRect().size.x, 1340.0f, 0.01f) << "an element that does not shrink keeps its size";

    box.setShrinkToFit(true);
    // Shrinking leaves 40 units of the canvas width free, so 860 of the 900 remain and the factor
    // is about 0.642.
    const float fit = (900.0f - 40.0f) / 1340.0f;
    const Rect shown = box.canvasRect();
    EXPECT_NEAR(shown.size.x, 860.0f, 0.01f);
    EXPECT_NEAR(shown.size.y, 940.0f * fit, 0.01f) << "uniformly, so the box keeps its shape";
    EXPECT_NEAR(shown.center().x, 450.0f, 0.01f) << "about its pivot";
    EXPECT_NEAR(button.canvasRect().size.x, 400.0f * fit, 0.01f) << "its children shrink with it";
    EXPECT_NEAR(button.canvasRect().center().x, 450.0f, 0.01f);

    // The two scales multiply: 860 * 0.5 = 430 units.
    box.transform().setLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_NEAR(box.canvasRect().size.x, 860.0f * 0.5f, 0.01f) << "its own scale (a tween's) still applies";
    box.transform().setLocalScale({1.0f, 1.0f, 1.0f});

    // No step follows, so canvasRect has to answer for the new screen size at once. Shrinking is
    // still switched on, but 1340 fits into 1920 and the factor stays at 1.
    input::setScreenSize({1920, 1080});
    box.setAnchoredPosition({960, 540});
    EXPECT_NEAR(box.canvasRect().size.x, 1340.0f, 0.01f) << "a box that fits is never enlarged";
    box.setSizeDelta({100, 100});
    EXPECT_NEAR(box.canvasRect().size.x, 100.0f, 0.01f);
}

// The fleet's bar: in a wide window at the top left, upright stretched across the screen.
TEST_F(PortraitScreen, AnElementTakesItsPortraitPlaceUprightAndItsOwnPlaceBackWhenWide) {
    input::setScreenSize({1920, 1080});
    Canvas& c = canvas("Canvas");
    c.portraitReferenceResolution = {900, 1600};
    RectTransform& bar = element("Bar", c.transform(), {0, 0}, {640, 58});
    // Anchors and pivot all sit at the top left, so the offset {40, -72} puts the bar's top left
    // corner 40 units in and 72 down.
    bar.setAnchors({0, 1}, {0, 1});
    bar.setPivot({0, 1});
    bar.setAnchoredPosition({40, -72});
    // Only three values are given. The lower anchor and the pivot are left out and must come from
    // the bar itself.
    PortraitLayout& portrait = bar.object().add<PortraitLayout>();
    portrait.anchorMax = {1, 1};
    // With the anchors spread across the full width, the size is an addition to that span: 900 -
    // 160 = 740 units.
    portrait.sizeDelta = {-160, 58};
    portrait.anchoredPosition = {30, -72};
    tw.step();
    const Rect wide{{40, 1080 - 72 - 58}, {640, 58}};
    EXPECT_NEAR(bar.canvasRect().min.x, wide.min.x, 0.01f);
    EXPECT_NEAR(bar.canvasRect().size.x, wide.size.x, 0.01f) << "a wide window changes nothing";

    input::setScreenSize({540, 1170});
    tw.step();
    EXPECT_NEAR(bar.canvasRect().min.x, 30.0f, 0.01f);
    EXPECT_NEAR(bar.canvasRect().size.x, 900.0f - 160.0f, 0.01f) << "stretched across the 900-unit canvas";
    EXPECT_NEAR(bar.canvasRect().max().y, 1950.0f - 72.0f, 0.01f);
    EXPECT_EQ(bar.pivot(), glm::vec2(0, 1)) << "a value left out keeps the wide one";

    // Another wide window than the first, but its scale of 2/3 gives the same 1920x1080 canvas, so
    // the earlier wide numbers still hold.
    input::setScreenSize({1280, 720});
    tw.step();
    EXPECT_NEAR(bar.canvasRect().min.x, wide.min.x, 0.01f);
    EXPECT_NEAR(bar.canvasRect().size.x, wide.size.x, 0.01f);
    EXPECT_EQ(bar.anchorMax(), glm::vec2(0, 1));
}

}  // namespace
}  // namespace engine::test
