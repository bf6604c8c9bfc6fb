/*
 * Tests a slider on its own canvas, first through its setters and then through pointer input. The
 * fixture counts change notifications in a listener, and both tests check that count along with
 * the value. The pointer positions are read as canvas units, so the drag numbers hold at a canvas
 * scale of 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Feed.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiScene.h"

namespace engine::test {
namespace {

// A sensitivity slider: a 1000-unit track from x 400 to 1400, a fill stretched over the track
// from its left edge.
struct SliderScene : UiScene {
    void SetUp() override {
        UiScene::SetUp();
        Canvas& settings = canvas("Settings");
        RectTransform& body = element("Sensitivity", settings.transform(), {900, 500}, {1000, 40});
        body.object().add<Image>();
        RectTransform& fill = element("Fill", body, {}, {});
        // The fill spans the whole track to begin with; the slider then shows its value by moving
        // the right anchor, as the first test checks.
        fill.setAnchors({0, 0}, {1, 1});
        fill.setSizeDelta({0, 0});
        slider = &body.object().add<Slider>();
        slider->fillRect = fill;
        slider->onValueChanged.add([this] { ++changes; });
    }

    Slider* slider = nullptr;
    int changes = 0;
};

TEST_F(SliderScene, ValueIsClampedAndTheFillFollows) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expected;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -5, 0},   {0, 1, false, 7, 1},
        {0, 1, false, NAN, 0},       {0, 10, true, 3.6f, 4}, {2, 4, false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        // Starts just off the middle of the range, for example at 3.125 for 2 to 4, so that the
        // call under test is a real change in each case and must notify exactly once.
        slider->setValueWithoutNotify(0.5f * (c.min + c.max) + 0.125f);
        changes = 0;
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        // The anchor is the value's share of the range: 3 in 2 to 4 gives 0.5, and 3.6 rounded to
        // 4 in 0 to 10 gives 0.4.
        EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, (c.expected - c.min) / (c.max - c.min));
        EXPECT_EQ(changes, 1);
    }
    EXPECT_TRUE(tw.log().contains(log::Level::Warning, "value is not a number"));
    changes = 0;
    slider->setValue(slider->value());
    EXPECT_EQ(changes, 0) << "setting the same value again calls no listener";
}

TEST_F(SliderScene, DraggingSetsTheValueUntilRelease) {
    input::pressPointer({650, 500});
    tw.step();
    // The track starts at x 400 and is 1000 wide, so 650 gives (650 - 400) / 1000 = 0.25.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    input::movePointer({1150, 510});
    tw.step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    input::movePointer({2000, 510});
    tw.step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "dragging past the end stops at the end";
    input::releasePointer();
    tw.step();
    input::movePointer({400, 500});
    tw.step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "after release the pointer no longer drags";
    // The press and the two moves while held count; the release and the move after it add nothing.
    EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace engine::test
