/*
 * Runs fill, fade, move and colour tweens on one health bar and checks where they end and how they
 * stop when their element goes. The fixture builds a fresh element with its rect, image and text
 * for each test, the test starts tweens on those parts, and stepping the world moves them. The
 * pointers it keeps are borrowed from the world, so they must not be used once a test destroys the
 * element.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace engine::tween {
namespace {

// A sixteenth of a second is exact in binary, so 0.5 s is eight whole steps with no rounding at
// the end.
constexpr double kFrame = 0.0625;

struct UiTweens : ::testing::Test {
    // A health bar: a rect with an image and a caption.
    void SetUp() override {
        SceneObject& bar = tw.create("HealthBar");
        rect = &bar.useTransform<RectTransform>();
        image = &bar.add<Image>();
        text = &bar.add<Text>();
    }

    test::TestWorld tw;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(UiTweens, EachKindEndsWhereItSays) {
    image->setFillAmount(1.0f);
    fill(*image, 0.25f, 1.0f);
    fade(*image, 0.0f, 1.0f);
    anchorPos(*rect, {40, -30}, 0.5f);
    textColor(*text, {1, 0, 0, 1}, 1.0f);
    tw.advance(0.5, kFrame);
    EXPECT_GT(image->fillAmount(), 0.25f) << "halfway, the fill is still on its way";
    EXPECT_LT(image->fillAmount(), 1.0f);
    tw.advance(1.0, kFrame);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f) << "a fade leaves the colour alone";
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(40, -30));
    EXPECT_EQ(text->color, (Color{1, 0, 0, 1}));
}

TEST_F(UiTweens, TweensOfADestroyedElementAreKilledQuietlyAndKillAllFindsThem) {
    TweenManager& tweens = managerOf(tw.world());
    Tween filling = fill(*image, 0.0f, 1.0f);
    Tween fading = fade(*image, 0.0f, 1.0f);
    Tween moving = anchorPos(*rect, {10, 10}, 1.0f);
    Tween captionFade = fade(*text, 0.0f, 1.0f);
    // Four tweens were started, but killAll is asked about the text component, so only the
    // caption's fade counts.
    EXPECT_EQ(killAll(text), 1);
    EXPECT_FALSE(captionFade.isActive());

    tw.advance(0.25, kFrame);
    tw.world().destroyNow(rect->object());
    // Clearing here makes the empty-log check below cover only the two steps that follow the
    // destroy.
    tw.log().clear();
    tw.step(2, kFrame);
    EXPECT_FALSE(filling.isActive());
    EXPECT_FALSE(fading.isActive());
    EXPECT_FALSE(moving.isActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_TRUE(tw.log().lines().empty()) << "no warning for a tween whose element is gone";
}

}  // namespace
}  // namespace engine::tween
