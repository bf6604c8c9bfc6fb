/*
 * Feeds pointer drags to SwipeRotate in a small headless world and compares the pitch and yaw it
 * ends with against angles worked out from the pixels moved. Pointer input is read at the start of
 * the next frame, so the tests step the world after each press, move and release. A second
 * fixture, built on the weapon scene, holds the fire button and checks that dragging leaves the
 * button's rotation alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/DemoAdNetwork.h"
#include "engine/ui/Registration.h"
#include "flow/Registration.h"
#include "flow/SwipeRotate.h"
#include "tests/support/TestWorld.h"
#include "tests/weapons/WeaponScene.h"
#include "weapons/ZoomSwipe.h"

namespace {

struct DragAimTest : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerFlowComponents(engine::ComponentRegistry::global());
        aimer = &tw.create("Rig").add<SwipeRotate>();
        tw.step();
    }

    // Returns pitch in x and yaw in y, the order the expected values use. Both go through
    // signedDegrees because the limits and expectations lie on either side of zero.
    glm::vec2 signedAngles() const {
        const glm::vec3 angles = aimer->transform().localEulerAngles();
        return {SwipeRotate::signedDegrees(angles.x), SwipeRotate::signedDegrees(angles.y)};
    }

    // Presses at the centre, drags by `by` pixels over `frames` frames and releases.
    void dragBy(glm::vec2 by, int frames) {
        const glm::vec2 start(960, 540);
        tw.press(start);
        tw.step();
        // Positions are absolute, and the last one is exactly start + by. For (0, 120) over 10
        // frames y goes 552, 564 and so on to 660, 12 pixels a frame.
        for (int i = 1; i <= frames; ++i) {
            tw.drag(start + by * (static_cast<float>(i) / static_cast<float>(frames)));
            tw.step();
        }
        tw.release();
        tw.step();
    }

    engine::test::TestWorld tw;
    SwipeRotate* aimer = nullptr;
};

TEST_F(DragAimTest, DraggingTurnsByPixelsTimesSpeedTimesFrameTime) {
    struct Case {
        glm::vec2 drag;
        glm::vec2 expected;  // pitch, yaw in degrees
    };
    // 5 degrees per pixel per second at 60 frames per second: 12 pixels turn 1 degree.
    const Case cases[] = {
        {{0, 120}, {-10, 0}},   // up lowers the pitch
        {{0, -120}, {10, 0}},   // down raises it
        {{120, 0}, {0, 10}},    // right raises the yaw
        {{-120, 0}, {0, -10}},  // left lowers it
    };
    for (const Case& c : cases) {
        // The cases share one aimer, so it is turned back first. Otherwise the second case would
        // start at -10 and end at 0 instead of 10.
        aimer->transform().setLocalEulerAngles(glm::vec3(0.0f));
        dragBy(c.drag, 10);
        EXPECT_NEAR(signedAngles().x, c.expected.x, 1e-2f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(signedAngles().y, c.expected.y, 1e-2f) << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(DragAimTest, LongDragsStopAtTheLimits) {
    struct Case {
        glm::vec2 drag;
        glm::vec2 expected;
    };
    // Without limits, 6000 pixels would turn 500 degrees. At 100 pixels a frame an upward drag
    // passes 18 degrees in the third frame, so the remaining frames push against the stop.
    const Case cases[] = {
        {{0, 6000}, {-18, 0}},  {{0, -6000}, {25, 0}},     {{6000, 0}, {0, 65}},
        {{-6000, 0}, {0, -90}}, {{6000, -6000}, {25, 65}},
    };
    for (const Case& c : cases) {
        aimer->transform().setLocalEulerAngles(glm::vec3(0.0f));
        dragBy(c.drag, 60);
        EXPECT_NEAR(signedAngles().x, c.expected.x, 1e-2f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(signedAngles().y, c.expected.y, 1e-2f) << c.drag.x << "," << c.drag.y;
        // Roll must stay at zero even in the last case, which turns both axes at once.
        EXPECT_NEAR(SwipeRotate::signedDegrees(aimer->transform().localEulerAngles().z), 0.0f, 1e-3f);
    }
}

TEST_F(DragAimTest, ADragThatStartsOnAnAdvertCardIsTheCardsAndDoesNotTurn) {
    engine::ui::registerComponents(engine::ComponentRegistry::global());
    engine::services::AdNetwork::setCurrent(std::make_unique<engine::services::DemoAdNetwork>(5.0));
    engine::services::AdNetwork::current().showInterstitial("Level Complete");
    tw.step();
    // Unblocked, this drag would give 300 / 12 = 25 degrees of yaw and about 16.7 of pitch, both
    // within the limits, so angles near zero show that it was ignored.
    dragBy({300, -200}, 10);
    EXPECT_NEAR(signedAngles().x, 0.0f, 1e-4f);
    EXPECT_NEAR(signedAngles().y, 0.0f, 1e-4f);

    // With the card gone, the same drag aims again.
    tw.advance(5.5);
    // The cast throws if another kind of network is current, and close must return true for the
    // test to go on.
    ASSERT_TRUE(
        dynamic_cast<engine::services::DemoAdNetwork&>(engine::services::AdNetwork::current()).close());
    tw.step(2);
    dragBy({300, -200}, 10);
    EXPECT_GT(std::abs(signedAngles().y), 1.0f);
    engine::services::AdNetwork::setCurrent(nullptr);
}

TEST_F(DragAimTest, PointerMovesWithoutAPressDoNotTurn) {
    tw.drag({100, 100});
    tw.step();
    // Were this move taken for a drag, its 700 pixels to the right would turn the yaw by about 58
    // degrees.
    tw.drag({800, 900});
    tw.step();
    EXPECT_FALSE(aimer->isRotating);
    EXPECT_NEAR(signedAngles().x, 0.0f, 1e-4f);
    EXPECT_NEAR(signedAngles().y, 0.0f, 1e-4f);
}

}  // namespace

namespace {

struct ZoomSwipeTest : WeaponScene {};

TEST_F(ZoomSwipeTest, AFastLongDragOnTheHeldFireButtonNeverTurns) {
    auto& swipe = button->add<ZoomSwipe>();
    EXPECT_FLOAT_EQ(swipe.smoothFactor, 5.0f);
    EXPECT_FLOAT_EQ(swipe.swipeMagnitudeThreshold, 15.0f);
    EXPECT_FLOAT_EQ(swipe.minSwipeSpeed, 200.0f);
    tw.step();
    const glm::quat before = button->transform().localRotation();

    tw.press({1600, 200});
    zoom->PointerDowned();
    tw.step();
    for (int frame = 1; frame <= 20; ++frame) {
        // 60 px a frame: 3600 px a second, past both thresholds.
        tw.drag({1600 - frame * 60.0f, 200 + frame * 30.0f});
        tw.step();
        EXPECT_TRUE(swipe.isRotating);
    }
    // Compared exactly, so even a tiny turn fails. The flag was true throughout the drag, which
    // shows that isRotating does not mean the button has turned.
    EXPECT_EQ(button->transform().localRotation(), before);
    // The pointer itself is not released here; PointerUpped has to end the rotating state while
    // the press is still down.
    zoom->PointerUpped();
    tw.step();
    EXPECT_FALSE(swipe.isRotating);
}

}  // namespace
