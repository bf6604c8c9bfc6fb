/*
 * Checks the arrows that point at targets outside the camera's view. The first test calls the edge
 * calculation directly with viewport points and needs no scene. The others build a camera, a
 * canvas-wide indicator with three arrow images and some targets, step the world, and read back
 * which arrows are on, their colours and their places. Arrow places are measured from the middle
 * of the canvas, so the same numbers appear in both kinds of test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/input/Feed.h"
#include "engine/media/Camera.h"
#include "engine/media/Registration.h"
#include "engine/ui/Image.h"
#include "engine/ui/IndicatorTarget.h"
#include "engine/ui/OffScreenIndicator.h"
#include "tests/engine/ui/UiScene.h"

namespace engine::test {
namespace {

TEST(OffScreenIndicatorEdge, PointsFromTheMiddleToTheEdgeTowardWhatIsOutOfView) {
    const glm::vec2 wide{1920.0f, 1080.0f};
    // A 720x1280 window: the canvas stays 1920 units wide and grows tall.
    const glm::vec2 tall{1920.0f, 1920.0f * 1280.0f / 720.0f};
    struct Case {
        const char* what;
        glm::vec3 viewport;
        glm::vec2 area;
        std::optional<glm::vec2> arrow;
    };
    // With a margin of 60, the wide canvas lets arrows reach 960 - 60 = 900 sideways and 540 - 60
    // = 480 up or down. The point (-0.5, 1.5) lies (-1920, 1080) from the middle; shrinking that
    // by 480/1080 meets the top at x of about -853, still short of 900. A negative depth flips the
    // direction, so 0.2 points right, and a point with no direction at all goes to the bottom.
    const Case cases[] = {
        {"in view", {0.3f, 0.7f, 10.0f}, wide, std::nullopt},
        {"on the edge of the view", {1.0f, 0.0f, 10.0f}, wide, std::nullopt},
        {"off to the right", {1.5f, 0.5f, 10.0f}, wide, glm::vec2(900.0f, 0.0f)},
        {"up and to the left: the top edge is met first",
         {-0.5f, 1.5f, 10.0f},
         wide,
         glm::vec2(-1920.0f * 480.0f / 1080.0f, 480.0f)},
        {"behind, seen mirrored on the left: to the right",
         {0.2f, 0.5f, -5.0f},
         wide,
         glm::vec2(900.0f, 0.0f)},
        {"straight behind: at the bottom", {0.5f, 0.5f, -5.0f}, wide, glm::vec2(0.0f, -480.0f)},
        {"portrait, off to the right", {1.5f, 0.5f, 10.0f}, tall, glm::vec2(900.0f, 0.0f)},
        {"portrait, above", {0.5f, 2.0f, 10.0f}, tall, glm::vec2(0.0f, tall.y * 0.5f - 60.0f)},
        {"not a number", {NAN, 0.5f, 10.0f}, wide, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<glm::vec2> got = OffScreenIndicator::edgePoint(c.viewport, c.area, 60.0f);
        // Stops at the first row where only one side has a value, so the reads below never touch
        // an empty optional.
        ASSERT_EQ(got.has_value(), c.arrow.has_value()) << c.what;
        if (!got) continue;
        EXPECT_NEAR(got->x, c.arrow->x, 0.01f) << c.what;
        EXPECT_NEAR(got->y, c.arrow->y, 0.01f) << c.what;
    }
}

// A camera at the origin looking along +Z over a 1920x1080 window, an indicator with three
// arrows, and targets placed around the camera.
struct OffScreenIndicatorScene : UiScene {
    void SetUp() override {
        UiScene::SetUp();
        media::registerComponents(ComponentRegistry::global());
        // The window matches the reference size, so canvas units are pixels and the expected
        // places need no scaling.
        input::setScreenSize({1920.0f, 1080.0f});
        SceneObject& eye = tw.create("Eye");
        eye.setTag("MainCamera");
        camera = &eye.add<Camera>();
        Canvas& screen = canvas("Canvas");
        SceneObject& area = tw.create("Indicator", &screen.transform());
        // Anchors at opposite corners stretch the area over the canvas, which makes its middle the
        // point that arrows are placed from.
        area.useTransform<RectTransform>().setAnchors({0, 0}, {1, 1});
        for (const char* name : {"Arrow1", "Arrow2", "Arrow3"}) {
            SceneObject& arrow = tw.create(name, &area.transform());
            arrow.useTransform<RectTransform>();
            arrows.push_back(&arrow.add<Image>());
        }
        indicator = &area.add<OffScreenIndicator>();
    }

    IndicatorTarget& target(const char* name, glm::vec3 at) {
        SceneObject& object = tw.create(name);
        object.transform().setPosition(at);
        return object.add<IndicatorTarget>();
    }

    // Counts the arrows by their own switch, the one that tells whether an arrow is in use; the
    // images themselves stay in the list.
    int shown() const {
        int on = 0;
        for (const Image* arrow : arrows) on += arrow->object().activeSelf() ? 1 : 0;
        return on;
    }

    glm::vec2 placeOf(int arrow) const {
        // Casting to a reference throws if an arrow's transform is not a RectTransform, so a
        // broken fixture fails loudly instead of giving a wrong place.
        return dynamic_cast<RectTransform&>(arrows[static_cast<size_t>(arrow)]->transform())
            .anchoredPosition();
    }

    Camera* camera = nullptr;
    OffScreenIndicator* indicator = nullptr;
    std::vector<Image*> arrows;
};

TEST_F(OffScreenIndicatorScene, ShowsAnArrowPerTargetOutOfViewAttackersFirst) {
    target("Ahead", {0, 0, 50});
    target("Right", {100, 0, 10});
    // Made after Right, so getting the first arrow below can only come from the alert, not from
    // the order of creation.
    IndicatorTarget& behind = target("Behind", {0, 0, -50});
    tw.step();
    EXPECT_EQ(shown(), 0) << "no camera set yet: no arrows";

    indicator->camera = camera;
    // The alert lasts two seconds; the advance of 2.5 further down outlasts it.
    behind.alert(2.0f);
    tw.step();
    ASSERT_EQ(shown(), 2) << "the target ahead is in view";
    EXPECT_EQ(arrows[0]->color, indicator->alertColor) << "the attacker gets the first arrow";
    EXPECT_NEAR(placeOf(0).x, 0.0f, 0.5f);
    EXPECT_NEAR(placeOf(0).y, -480.0f, 0.5f) << "straight behind: at the bottom edge";
    EXPECT_EQ(arrows[1]->color, indicator->arrowColor);
    EXPECT_NEAR(placeOf(1).x, 900.0f, 0.5f) << "at the right edge, inside the margin";

    tw.advance(2.5);
    EXPECT_EQ(arrows[0]->color, indicator->arrowColor) << "the alert is over";
    // With Right and Behind switched off, only Ahead is left, and both arrows must go out in the
    // next step.
    tw.world().findObject("Right")->setActive(false);
    tw.world().findObject("Behind")->setActive(false);
    tw.step();
    EXPECT_EQ(shown(), 0) << "every target left is in view";
}

// The top edge has the health bars: an arrow toward something high above waits below them.
TEST_F(OffScreenIndicatorScene, ArrowsKeepClearOfTheTopInset) {
    target("Above", {0, 500, 10});
    indicator->camera = camera;
    tw.step();
    ASSERT_EQ(shown(), 1);
    // Half the height less the margin: 540 - 60.
    EXPECT_NEAR(placeOf(0).y, 480.0f, 0.5f) << "without an inset: at the top edge";

    // The inset is taken off on top of the margin: 540 - 60 - 150 = 330. The arrow moves straight
    // down, so x stays at 0.
    indicator->topInset = 150.0f;
    tw.step();
    EXPECT_NEAR(placeOf(0).y, 330.0f, 0.5f);
    EXPECT_NEAR(placeOf(0).x, 0.0f, 0.5f);
}

}  // namespace
}  // namespace engine::test
