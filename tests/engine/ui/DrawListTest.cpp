/*
 * Builds a two-canvas scene from JSON, sets a window half the reference size and checks the flat
 * list of images and texts that the interface would draw. The first test follows one list from
 * order through rectangles, tints and text to clamped fills, all in window pixels. The second
 * rescales a button and watches the font size of its label. The screen size has to be set before
 * the list is collected, because the expected pixel values depend on it.
 */
#include <gtest/gtest.h>

#include "engine/input/Feed.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "tests/engine/ui/UiScene.h"

namespace engine::test {
namespace {

// A half-size window, so every canvas unit is half a pixel. The hud canvas comes first in the
// file but sorts above the menu; the button is pressed and held while the list is read.
constexpr const char* kScene = R"({"objects": [
    {"name": "Hud", "transform": {"type": "RectTransform"},
     "components": [{"type": "Canvas", "sortOrder": 2}],
     "children": [
        {"name": "Reload", "transform": {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                                         "pivot": [1, 0], "anchoredPosition": [-20, 20], "sizeDelta": [200, 200]},
         "components": [{"type": "Image", "sprite": "ring", "fillAmount": 1.5, "fillMethod": "Radial360",
                         "fillOrigin": "Top"}]}
     ]},
    {"name": "Menu", "transform": {"type": "RectTransform"},
     "components": [{"type": "Canvas"}],
     "children": [
        {"name": "Play", "transform": {"type": "RectTransform", "sizeDelta": [400, 200]},
         "components": [{"type": "Image", "color": "#FF000080", "sprite": "rounded"},
                        {"type": "Button", "pressedColor": "#80808080"}],
         "children": [
            {"name": "Label", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "sizeDelta": [0, 0]},
             "components": [{"type": "Text", "text": "PLAY", "fontSize": 60, "alignment": "Center",
                             "outlineColor": [0.1, 0.2, 0.3, 0.5]}]}
         ]}
     ]}
]})";

using DrawList = UiScene;

TEST_F(DrawList, ListsWhatShowsInDrawOrderInWindowPixels) {
    tw.buildScene(kScene);
    input::setScreenSize({960, 540});
    // The window's centre lies on Play, and the step that follows turns this input into the
    // pressed state.
    input::pressPointer({480, 270});
    tw.step();

    const std::vector<ui::DrawItem> items = ui::collectDrawList(tw.world());
    // An assert rather than an expect, because the lines below index three items.
    ASSERT_EQ(items.size(), 3u);
    const auto* play = std::get_if<ui::ImageDraw>(&items[0]);
    const auto* label = std::get_if<ui::TextDraw>(&items[1]);
    const auto* reload = std::get_if<ui::ImageDraw>(&items[2]);
    ASSERT_TRUE(play && label && reload) << "menu canvas first, parent before child, hud canvas on top";

    // Play is 400x200 units centred on the canvas, which is 200x100 pixels around (480, 270), so
    // its corner is (380, 220).
    EXPECT_EQ(play->rect, (Rect{{380, 220}, {200, 100}}));
    EXPECT_EQ(play->sprite, SpriteKind::Rounded);
    // 0x80 is 128/255, about 0.502. Red is 1 times that, while alpha is 0x80 in both colours and
    // so comes to its square, about 0.252.
    EXPECT_NEAR(play->color.r, 0.502f, 1e-3f) << "the pressed tint multiplies the image colour";
    EXPECT_NEAR(play->color.a, 0.251f, 1e-3f);

    EXPECT_EQ(label->rect, play->rect);
    EXPECT_EQ(label->text, "PLAY");
    // 60 units at a canvas scale of 0.5.
    EXPECT_FLOAT_EQ(label->fontSize, 30.0f);
    EXPECT_EQ(label->alignment, HorizontalAlign::Center);
    EXPECT_FLOAT_EQ(label->outlineWidth, 1.5f)
        << "every label is outlined by default, scaled with the canvas";
    EXPECT_EQ(label->outlineColor, (Color{0.1f, 0.2f, 0.3f, 0.5f}));

    // Anchor and pivot are both the lower right corner. The offset of 20 units is 10 pixels, so
    // the right edge is at 950, x is 950 - 100 = 850 and y is 10.
    EXPECT_EQ(reload->rect, (Rect{{850, 10}, {100, 100}}));
    EXPECT_FLOAT_EQ(reload->fillAmount, 1.0f) << "an authored fill above 1 is clamped";
    EXPECT_EQ(reload->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(reload->fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(reload->canvasScale, 0.5f);

    tw.world().findObject("Menu/Play")->setActive(false);
    EXPECT_EQ(ui::collectDrawList(tw.world()).size(), 1u) << "a switched-off element and its children vanish";
}

TEST_F(DrawList, LabelsGrowAndShrinkWithTheirControlAndVanishWhenItIsScaledAway) {
    tw.buildScene(kScene);
    input::setScreenSize({960, 540});
    engine::SceneObject* play = tw.world().findObject("Menu/Play");
    // Collects the list afresh on each call, with no world step in between, so a new scale has to
    // show at once. Image items are passed over.
    auto labelSizes = [&] {
        std::vector<float> sizes;
        for (const ui::DrawItem& item : ui::collectDrawList(tw.world()))
            if (const auto* text = std::get_if<ui::TextDraw>(&item)) sizes.push_back(text->fontSize);
        return sizes;
    };

    // 60 units times 0.5 for the canvas times 0.5 for the control gives 15 pixels.
    play->transform().setLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(labelSizes(), std::vector<float>{15.0f}) << "half the control, half the glyphs";
    // Only the size of the scale counts, not its sign: 60 x 0.5 x 1 is 30.
    play->transform().setLocalScale({-1.0f, 1.0f, 1.0f});
    EXPECT_EQ(labelSizes(), std::vector<float>{30.0f}) << "a mirrored control keeps its label's size";
    play->transform().setLocalScale({0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(labelSizes().empty()) << "a control popped to nothing takes its label with it";
}

}  // namespace
}  // namespace engine::test
