#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/ui/Text.h"
#include "feedback/MissionStats.h"
#include "tests/flow/GameplaySceneTest.h"
#include "tests/support/TestWorld.h"
#include "weapons/ZoomSystem.h"

namespace {

constexpr const char* kFire = "Canvas/Gameplay/ZoomSystem/FireButton";
constexpr const char* kDragHint = "Canvas/Gameplay/Hints/DragPanel";
constexpr const char* kDragWords = "Canvas/Gameplay/Hints/DragPanel/Arrows";

// The first-run tutorial in the real gameplay scene, played with a mouse, the keyboard and a
// gamepad as a new player would.
class TutorialControlsTest : public flow_test::GameplaySceneTest {
protected:
    // A fresh save: the tutorial runs.
    static void startFirstMission(engine::test::TestWorld& tw) {
        ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
        tw.step();
        tapOn(tw, "Canvas/Home/PlayButton");
        tw.step(5);
        ASSERT_TRUE(isOn(tw, kDragHint));
    }
    // The fire control is there to press: on, at its full size.
    static bool fireShown(engine::test::TestWorld& tw) {
        return isOn(tw, kFire) && rectOf(tw, kFire).size.x > 100.0f;
    }
    // A drag across the sea, let go where it ends.
    static void dragTheSea(engine::test::TestWorld& tw) {
        tw.press({700, 600});
        tw.step();
        tw.drag({760, 610});
        tw.step();
        tw.release();
        tw.step();
    }
    static ZoomSystem& scope(engine::test::TestWorld& tw) {
        return *tw.world().findObject("Canvas/Gameplay/ZoomSystem")->get<ZoomSystem>();
    }
    static std::string textOf(engine::test::TestWorld& tw, const std::string& path) {
        return tw.world().findObject(path)->get<engine::Text>()->text;
    }
};

// The fault a new player hit: after a shot, a drag and a quick press, a call left over from the
// closing scope took the fire control away from under the finger, and the scope never came up.
TEST_F(TutorialControlsTest, AShownFireControlStaysUnderTheFingerUntilTheShotIsMade) {
    engine::test::TestWorld tw;
    startFirstMission(tw);
    dragTheSea(tw);
    tw.advance(1.1);
    ASSERT_TRUE(fireShown(tw)) << "a drag brings the fire control in after a second";
    EXPECT_FALSE(isOn(tw, kDragHint)) << "the drag hint gives way to the fire control";

    // A press let go too soon (a cancel) is no shot: the control stays.
    tapOn(tw, kFire);
    tw.advance(2.5);
    EXPECT_TRUE(fireShown(tw)) << "a cancelled press does not take the control away";

    // The first shot.
    const glm::vec2 fire = rectOf(tw, kFire).center();
    tw.press(fire);
    tw.advance(1.2);
    ASSERT_TRUE(scope(tw).isReadyToShootBullet);
    tw.release();
    tw.step();
    EXPECT_EQ(MissionStats::Shots(), 1);
    tw.advance(1.05);
    EXPECT_TRUE(isOn(tw, kDragHint)) << "the shot brings the drag hint back";
    EXPECT_FALSE(fireShown(tw));

    // Aim again at once and press as soon as the control is back, while the closed scope's
    // own call is still due.
    dragTheSea(tw);
    tw.advance(1.02);
    ASSERT_TRUE(fireShown(tw));
    tw.press(rectOf(tw, kFire).center());
    for (int frame = 0; frame < 72; ++frame) {
        tw.step();
        ASSERT_TRUE(fireShown(tw)) << "the held control went away " << frame << " frames into the hold";
    }
    EXPECT_TRUE(scope(tw).isReadyToShootBullet) << "the scope comes up under the held finger";
    tw.release();
    tw.step();
    EXPECT_EQ(MissionStats::Shots(), 2);
    tw.advance(1.2);
    EXPECT_FALSE(fireShown(tw)) << "once the shot is made, the control goes until the next aim";
    EXPECT_TRUE(isOn(tw, kDragHint));
}

// Whatever gun the first mission is played with, after a shot the player has either the fire
// control or the drag hint that brings it: the sniper rifle's shot hands back to the drag hint,
// the guns that fire on release keep their control.
TEST_F(TutorialControlsTest, AfterAShotEveryGunLeavesTheControlOrTheHintThatBringsIt) {
    for (int gun : {0, 1, 2}) {
        engine::test::TestWorld tw;
        tw.world().preferences().setInt("SelectedVehicleId", gun);
        startFirstMission(tw);
        dragTheSea(tw);
        tw.advance(1.1);
        ASSERT_TRUE(fireShown(tw)) << "gun " << gun;
        for (int shot = 1; shot <= 2; ++shot) {
            if (!fireShown(tw)) {
                ASSERT_TRUE(isOn(tw, kDragHint)) << "gun " << gun << ": neither the control nor the hint";
                dragTheSea(tw);
                tw.advance(1.1);
                ASSERT_TRUE(fireShown(tw)) << "gun " << gun << ": the next aim brings the control back";
            }
            tw.press(rectOf(tw, kFire).center());
            tw.advance(1.2);
            tw.release();
            tw.step();
            EXPECT_EQ(MissionStats::Shots() >= shot, true) << "gun " << gun << ", shot " << shot;
            tw.advance(2.5);
            EXPECT_NE(fireShown(tw), isOn(tw, kDragHint)) << "gun " << gun << ": one of the two, not both";
            if (gun == 0) {
                EXPECT_TRUE(isOn(tw, kDragHint)) << "the rifle's shot hands back to the drag hint";
            }
        }
    }
}

// A keyboard player aims with the arrow keys and fires with Space; a gamepad player with the
// stick and the trigger. The hint names the keys of the device in use.
TEST_F(TutorialControlsTest, AKeyboardOrGamepadAimCountsAsTheDragAndTheHintNamesIt) {
    struct Device {
        const char* name;
        std::function<void(bool)> aim;  // push (true) or let go (false)
        std::function<void(bool)> fire;
        const char* aimWords;
    };
    const Device devices[] = {
        {"arrow keys",
         [](bool on) {
             on ? engine::input::pressKey(engine::input::Key::Right)
                : engine::input::releaseKey(engine::input::Key::Right);
         },
         [](bool on) {
             on ? engine::input::pressKey(engine::input::Key::Space)
                : engine::input::releaseKey(engine::input::Key::Space);
         },
         "<< ARROWS TO AIM >>"},
        {"WASD",
         [](bool on) {
             on ? engine::input::pressKey(engine::input::Key::W)
                : engine::input::releaseKey(engine::input::Key::W);
         },
         [](bool on) {
             on ? engine::input::pressKey(engine::input::Key::Space)
                : engine::input::releaseKey(engine::input::Key::Space);
         },
         "<< ARROWS TO AIM >>"},
        {"gamepad",
         [](bool on) {
             engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightX, on ? 0.8f : 0.0f);
         },
         [](bool on) {
             engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightTrigger, on ? 1.0f : 0.0f);
         },
         "<< STICK TO AIM >>"},
    };
    for (const Device& device : devices) {
        engine::test::TestWorld tw;
        engine::input::connectGamepad(0);
        startFirstMission(tw);
        EXPECT_EQ(textOf(tw, kDragWords), "<< DRAG TO AIM >>")
            << device.name << ": the mouse until another is used";

        device.aim(true);
        tw.advance(0.3);
        EXPECT_EQ(textOf(tw, kDragWords), device.aimWords) << device.name;
        device.aim(false);
        tw.step();
        tw.advance(1.1);
        ASSERT_TRUE(fireShown(tw)) << device.name << ": aiming brings the fire control in";
        EXPECT_FALSE(isOn(tw, kDragHint)) << device.name << ": and the drag hint clears";

        device.fire(true);
        tw.advance(1.2);
        EXPECT_TRUE(scope(tw).isReadyToShootBullet) << device.name;
        device.fire(false);
        tw.step(2);
        EXPECT_EQ(MissionStats::Shots(), 1) << device.name << ": the shot is made";
    }
}

// What the play control says follows the device: a click, a tap, a key or a button.
TEST_F(TutorialControlsTest, ThePlayControlNamesTheDeviceInUse) {
    engine::test::TestWorld tw;
    ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
    tw.step(2);
    const std::string label = "Canvas/Home/PlayButton/Label";
    EXPECT_EQ(textOf(tw, label), "CLICK TO PLAY");
    engine::input::touch(1, {100, 100}, engine::input::TouchPhase::Began);
    tw.step();
    engine::input::touch(1, {100, 100}, engine::input::TouchPhase::Ended);
    tw.step(2);
    EXPECT_EQ(textOf(tw, label), "TAP TO PLAY");
    engine::input::pressKey(engine::input::Key::Tab);
    tw.step(2);
    EXPECT_EQ(textOf(tw, label), "PRESS ENTER");
    engine::input::connectGamepad(0);
    engine::input::pressGamepadButton(0, engine::input::GamepadButton::B);
    tw.step(2);
    EXPECT_EQ(textOf(tw, label), "PRESS A");
}

// Each gun's one line on how it fires: for the first seconds of a mission, then gone. In the
// tutorial only the gun without a fire control (whose control the tutorial cannot show) needs it.
TEST_F(TutorialControlsTest, EachGunTellsHowItFiresForTheFirstSecondsOfAMission) {
    const char* lines[] = {"HOLD TO ZOOM, RELEASE TO FIRE", "HOLD TO AIM, RELEASE TO LAUNCH",
                           "HOLD, THEN RELEASE TO FIRE A BURST",
                           "FIRES BY ITSELF WHEN AN ENEMY IS IN THE RING"};
    const std::string intro = "Canvas/Gameplay/Hints/GunIntro";
    for (int gun = 0; gun < 4; ++gun) {
        for (bool tutorial : {true, false}) {
            engine::test::TestWorld tw;
            tw.world().preferences().setInt("SelectedVehicleId", gun);
            if (!tutorial) {
                tw.world().preferences().setInt("LevelNumber", 1);
                tw.world().preferences().setInt(GameInitialization::isFirstTimeKey, 1);
            }
            ASSERT_TRUE(tw.world().scenes().loadNow("Gameplay"));
            tw.step();
            tapOn(tw, "Canvas/Home/PlayButton");
            tw.step(5);
            const bool shown = !tutorial || gun == 3;
            const engine::Text& label = *tw.world().findObject(intro)->get<engine::Text>();
            EXPECT_EQ(label.text, shown ? lines[gun] : "")
                << "gun " << gun << (tutorial ? " in the tutorial" : "");
            EXPECT_EQ(label.isActiveAndEnabled(), shown) << "gun " << gun;
            tw.advance(7.0);
            EXPECT_FALSE(label.isActiveAndEnabled()) << "gun " << gun << ": gone after its first seconds";
        }
    }
}

}  // namespace
