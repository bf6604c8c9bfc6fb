/*
 * Measures how far the view turns for drags, touches, mouse, stick and keys, under different
 * settings and frame rates. The fixture builds a rig whose aimer turns it and whose child carries
 * the gun, plus a fire button on a canvas. Tests feed input, step the world so the aimer can
 * consume it, and read the yaw and pitch back in degrees. At sensitivity 1, 12 px of drag are 1
 * degree, and the expected angles follow from that.
 */
#include <gtest/gtest.h>

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Feed.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "flow/Registration.h"
#include "flow/StickAim.h"
#include "flow/SwipeRotate.h"
#include "settings/PlayerSettings.h"
#include "tests/support/TestWorld.h"
#include "weapons/ReloadGun.h"

namespace {

using engine::input::TouchPhase;

// A gun rig with the drag aimer, and a fire control in the bottom right corner of the screen.
struct AimSettingsTest : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerFlowComponents(engine::ComponentRegistry::global());
        engine::SceneObject& rig = tw.create("Rig");
        aimer = &rig.add<SwipeRotate>();
        // The gun sits on a child of the aimer's object, and its kind decides which sensitivity
        // the aimer uses.
        gun = &tw.create("Soldier", &rig.transform()).add<ReloadGun>();
        engine::SceneObject& canvas = tw.create("Canvas");
        canvas.useTransform<engine::RectTransform>();
        canvas.add<engine::Canvas>();
        engine::SceneObject& fire = tw.create("FireButton", &canvas.transform());
        auto& rect = fire.useTransform<engine::RectTransform>();
        // Anchored to the corner at the origin, so the anchored position below is also the screen
        // point that the tests press.
        rect.setAnchors({0, 0}, {0, 0});
        rect.setAnchoredPosition({1660, 230});
        rect.setSizeDelta({280, 280});
        fire.add<engine::Image>();
        fire.add<engine::PointerEvents>();
    }

    // Pitch in x and yaw in y, made signed so that a turn to the left reads as -10 and not as 350.
    glm::vec2 angles() const {
        const glm::vec3 a = aimer->transform().localEulerAngles();
        return {SwipeRotate::signedDegrees(a.x), SwipeRotate::signedDegrees(a.y)};
    }

    void resetAim() {
        aimer->transform().setLocalEulerAngles(glm::vec3(0.0f));
        tw.step();
    }

    // Drags right by `pixels` in `frames` equal steps of dt seconds.
    void dragRight(float pixels, int frames, double dt) {
        // Starts well away from the fire button, so the drag counts as aiming.
        const glm::vec2 start(700, 540);
        tw.press(start);
        // Gives the press a frame of its own before the pointer moves, so the full distance counts
        // as drag.
        tw.step(1, dt);
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the start, not added up, so the last one is exactly
            // `pixels` away and rounding does not build up.
            tw.drag(start + glm::vec2(pixels * static_cast<float>(i) / static_cast<float>(frames), 0));
            tw.step(1, dt);
        }
        tw.release();
        tw.step(1, dt);
    }

    engine::test::TestWorld tw;
    SwipeRotate* aimer = nullptr;
    ReloadGun* gun = nullptr;
};

TEST_F(AimSettingsTest, AFrameRateChangesNothingAndSensitivityAndInvertScaleTheTurn) {
    tw.step();
    // Each row changes one thing from the first, so a failure points at the frame time, the
    // sensitivity or the inversion.
    struct Case {
        const char* what;
        double dt;
        float sniperSensitivity;
        bool invertX;
        float expectedYaw;  // degrees for 120 px right
    };
    // 5 degrees per pixel per second times one 1/60 s frame: 12 px turn 1 degree.
    const Case cases[] = {
        {"60 fps", 1.0 / 60.0, 1.0f, false, 10.0f},
        {"120 fps", 1.0 / 120.0, 1.0f, false, 10.0f},
        {"30 fps", 1.0 / 30.0, 1.0f, false, 10.0f},
        {"uneven 144 fps", 1.0 / 144.0, 1.0f, false, 10.0f},
        {"double sensitivity", 1.0 / 60.0, 2.0f, false, 20.0f},
        {"lowest sensitivity", 1.0 / 60.0, 0.1f, false, 1.0f},
        {"inverted", 1.0 / 60.0, 1.0f, true, -10.0f},
    };
    for (const Case& c : cases) {
        // Starts from default settings in every case, so nothing carries over from the row before.
        PlayerSettings s;
        // The fixture's gun has neither the rocket nor the machine gun flag set, so the sniper
        // sensitivity is the one that applies.
        s.aimSensitivity[static_cast<size_t>(AimGunKind::SniperRifle)] = c.sniperSensitivity;
        s.invertX = c.invertX;
        changeSettings(s);
        resetAim();
        // The frame count stays at 12 while dt varies: the same 120 px take 0.4 s at 30 fps and
        // 0.1 s at 120 fps, and both must turn 10 degrees.
        dragRight(120.0f, 12, c.dt);
        EXPECT_NEAR(angles().y, c.expectedYaw, 1e-2f) << c.what;
    }
}

TEST_F(AimSettingsTest, EachGunKindTurnsWithItsOwnSensitivity) {
    PlayerSettings s;
    // In order: sniper, rocket, machine gun. The 10 degrees of a 120 px drag become 10, 5 and 20.
    s.aimSensitivity = {1.0f, 0.5f, 2.0f};
    changeSettings(s);
    struct Case {
        bool rocket, machineGun;
        float expectedYaw;
    };
    for (const Case& c : {Case{false, false, 10.0f}, Case{true, false, 5.0f}, Case{false, true, 20.0f}}) {
        engine::SceneObject& rig = tw.create("Rig2");
        auto& own = rig.add<SwipeRotate>();
        auto& magazine = tw.create("Soldier", &rig.transform()).add<ReloadGun>();
        // The flags are set before the rig's first step, so the kind is settled when the drag
        // begins. With neither set the gun counts as a sniper rifle.
        magazine.isShoulderRocket = c.rocket;
        magazine.isMachineGun = c.machineGun;
        aimer->setEnabled(false);
        aimer = &own;
        tw.step();
        dragRight(120.0f, 12, 1.0 / 60.0);
        EXPECT_NEAR(angles().y, c.expectedYaw, 1e-2f) << c.rocket << c.machineGun;
        engine::destroyNow(rig);
    }
}

TEST_F(AimSettingsTest, ASecondFingerAimsWhileTheFirstHoldsTheFireButton) {
    tw.step();
    const glm::vec2 onFire(1660, 230);
    engine::input::touch(1, onFire, TouchPhase::Began);
    // The step between the two touches makes the finger on the button the first one down, which is
    // the case under test.
    tw.step();
    engine::input::touch(2, {600, 500}, TouchPhase::Began);
    tw.step();
    for (int i = 1; i <= 12; ++i) {
        // Twelve moves of 10 px make 120 px, so 10 degrees.
        engine::input::touch(2, {600.0f + 10.0f * static_cast<float>(i), 500}, TouchPhase::Moved);
        tw.step();
    }
    EXPECT_NEAR(angles().y, 10.0f, 1e-2f) << "the second thumb turned the view";
    // The thumb on the fire button slides a little: the view follows the aiming finger only.
    engine::input::touch(1, onFire + glm::vec2(-60, 0), TouchPhase::Moved);
    tw.step();
    EXPECT_NEAR(angles().y, 10.0f, 1e-2f);
    // Both fingers are lifted before the second half, so the next touch is a first finger again.
    engine::input::touch(2, {720, 500}, TouchPhase::Ended);
    engine::input::touch(1, onFire, TouchPhase::Ended);
    tw.step();

    // A first finger that began on open sea aims itself; a second one changes nothing.
    resetAim();
    engine::input::touch(3, {400, 500}, TouchPhase::Began);
    tw.step();
    engine::input::touch(4, {900, 500}, TouchPhase::Began);
    tw.step();
    for (int i = 1; i <= 12; ++i) {
        // Finger 4 covers 120 px, worth 10 degrees if it were followed, yet the yaw must stay at 0
        // because finger 3 already aims.
        engine::input::touch(4, {900.0f + 10.0f * static_cast<float>(i), 500}, TouchPhase::Moved);
        tw.step();
    }
    EXPECT_NEAR(angles().y, 0.0f, 1e-3f);
    // The whole 120 px arrive in one frame and still count in full.
    engine::input::touch(3, {520, 500}, TouchPhase::Moved);
    tw.step();
    EXPECT_NEAR(angles().y, 10.0f, 1e-2f);
}

TEST_F(AimSettingsTest, AMouseDragThatStartsOnTheFireButtonStillAims) {
    tw.step();
    // The press lands on the same point as the touch in the test above, but a mouse has no second
    // finger to aim with, so this drag itself must turn the view.
    tw.press({1660, 230});
    tw.step();
    for (int i = 1; i <= 12; ++i) {
        tw.drag({1660.0f - 10.0f * static_cast<float>(i), 230});
        tw.step();
    }
    EXPECT_NEAR(angles().y, -10.0f, 1e-2f);
}

TEST_F(AimSettingsTest, ThePauseNeitherLeavesADragRunningNorMakesTheViewJump) {
    tw.step();
    tw.press({700, 540});
    tw.step();
    tw.drag({760, 540});
    tw.step();
    // 60 px are 5 degrees. An ASSERT, because the later checks are measured from this value.
    ASSERT_NEAR(angles().y, 5.0f, 1e-2f);
    // Let go while paused (the player clicks resume elsewhere), then move the mouse freely.
    tw.world().setPaused(true);
    tw.step();
    tw.drag({900, 540});
    // Released while paused, so the aimer must find out after the pause that the button is up.
    tw.release();
    tw.step(3);
    tw.world().setPaused(false);
    tw.step();
    // The pointer is now 340 px from where the drag stood, over 28 degrees if it were still
    // running.
    tw.drag({1100, 540});
    tw.step(3);
    EXPECT_NEAR(angles().y, 5.0f, 1e-2f) << "no button is held, nothing turns";

    // Held through the pause: what the pointer did meanwhile does not jump the view.
    tw.press({700, 540});
    tw.step();
    tw.world().setPaused(true);
    tw.step();
    // 600 px during the pause would be a jump of 50 degrees if they were applied on resuming.
    tw.drag({1300, 540});
    tw.step(3);
    tw.world().setPaused(false);
    tw.step();
    EXPECT_NEAR(angles().y, 5.0f, 1e-2f);
    // Measured from 1300, where the pointer was on resuming, so 12 px add exactly 1 degree.
    tw.drag({1312, 540});
    tw.step();
    EXPECT_NEAR(angles().y, 6.0f, 1e-2f) << "and the drag goes on from there";
}

TEST_F(AimSettingsTest, TheRightStickAimsWithADeadZoneAndSpeedsUpWhenHeldFull) {
    tw.step();
    engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightX, 0.1f);
    // A full second at this deflection, so even a slow drift would show.
    tw.step(60);
    EXPECT_NEAR(angles().y, 0.0f, 1e-4f) << "inside the dead zone";

    engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightX, 1.0f);
    tw.step(6);
    const float firstTenth = angles().y;
    // 600 px a second of drag at first (0.1 s: 60 px, 5 degrees), a little more as it speeds up.
    EXPECT_NEAR(firstTenth, 5.5f, 0.6f);
    // Held long enough for the push to reach its full speed before the rate is measured.
    tw.step(40);
    // Back from the yaw limit, then a tenth of a second at full speed: 150 px, 12.5 degrees.
    aimer->transform().setLocalEulerAngles(glm::vec3(0.0f, 300.0f, 0.0f));
    // Read as a signed angle, 300 is -60, so 12.5 degrees more gives -47.5 and the difference does
    // not cross a wrap.
    const float before = angles().y;
    tw.step(6);
    EXPECT_NEAR(angles().y - before, 12.5f, 0.1f) << "a held full push speeds up";

    // The sideways push is dropped first, so that only the pitch is driven.
    engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightX, 0.0f);
    engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightY, 0.5f);
    tw.step();
    const float pitchBefore = angles().x;
    tw.step(6);
    // Looking up lowers the pitch angle, so less means higher.
    EXPECT_LT(angles().x, pitchBefore) << "pushing up looks up, as a drag up does";
}

TEST(StickAim, TheKeysPushAsFarAsAFullStick) {
    engine::test::TestWorld tw;
    // One letter key and one arrow key, so both sets have to add up to a single push.
    engine::input::pressKey(engine::input::Key::D);
    engine::input::pressKey(engine::input::Key::Up);
    tw.step();
    const glm::vec2 push = StickAim::currentPush();
    // Right and up together would have a length of about 1.41; the push is held to 1, so a
    // diagonal turns no faster than a full stick.
    EXPECT_NEAR(glm::length(push), 1.0f, 1e-5f);
    EXPECT_GT(push.x, 0.0f);
    EXPECT_GT(push.y, 0.0f);
}

}  // namespace
