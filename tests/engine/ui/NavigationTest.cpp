/*
 * Drives menu focus with a gamepad and the keyboard and checks which element holds it. The fixture
 * stacks three buttons above a slider, and its pad helper feeds one full press and release. Tests
 * then ask the world's Navigation system for the focused object, or read the click list and the
 * slider's value. Focus starts empty, and the first direction pressed only brings it up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiScene.h"

namespace engine::test {
namespace {

using input::GamepadButton;

// A menu of three buttons in a column and a slider, with a second panel that can cover it.
struct NavigationTest : UiScene {
    void SetUp() override {
        UiScene::SetUp();
        Canvas& menu = canvas("Menu");
        top = &button("Top", menu.transform(), {960, 800});
        middle = &button("Middle", menu.transform(), {960, 600});
        bottom = &button("Bottom", menu.transform(), {960, 400});
        RectTransform& track = element("Volume", menu.transform(), {960, 200}, {400, 40});
        track.object().add<Image>();
        volume = &track.object().add<Slider>();
        volume->setValue(0.5f);
        // One step with no input, so the menu has been through an update before the first press.
        tw.step();
    }

    SceneObject& button(const std::string& name, Transform& parent, glm::vec2 centre) {
        RectTransform& rect = element(name, parent, centre, {400, 120});
        rect.object().add<Image>();
        rect.object().add<Button>().onClick.add([this, name] { clicks.push_back(name); });
        return rect.object();
    }

    // Press and release get a step each, so two calls in a row with the same button count as two
    // presses rather than one long hold.
    void pad(GamepadButton b) {
        input::pressGamepadButton(0, b);
        tw.step();
        input::releaseGamepadButton(0, b);
        tw.step();
    }

    // Null while nothing has the focus, which is the state at the start and after the focused
    // element is covered or switched off.
    SceneObject* focused() { return tw.world().system<ui::Navigation>().focused(); }

    SceneObject* top = nullptr;
    SceneObject* middle = nullptr;
    SceneObject* bottom = nullptr;
    Slider* volume = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(NavigationTest, TheDpadMovesTheFocusAndAPressesTheFocusedButton) {
    EXPECT_EQ(focused(), nullptr);
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(focused(), top) << "the first move shows the focus at the top";
    EXPECT_FLOAT_EQ(top->transform().localScale().x, ui::Navigation::kFocusScale);
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(focused(), middle);
    EXPECT_FLOAT_EQ(top->transform().localScale().x, 1.0f) << "the old focus shrinks back";
    pad(GamepadButton::DpadDown);
    // Two presses in a row: from Middle to Bottom, then on to the slider.
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(focused(), &volume->object());
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(focused(), &volume->object()) << "nothing further down";
    // On a slider, left and right change the value instead of moving the focus, by 0.05 a press:
    // 0.5 to 0.55, then two presses left to 0.45.
    pad(GamepadButton::DpadRight);
    EXPECT_FLOAT_EQ(volume->value(), 0.55f);
    pad(GamepadButton::DpadLeft);
    pad(GamepadButton::DpadLeft);
    EXPECT_FLOAT_EQ(volume->value(), 0.45f);
    pad(GamepadButton::DpadUp);
    pad(GamepadButton::A);
    EXPECT_EQ(clicks, std::vector<std::string>{"Bottom"});
    // Enter presses the focused button just as A does, and unlike the arrow keys it needs no
    // paused world.
    input::pressKey(input::Key::Enter);
    tw.step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Bottom", "Bottom"}));
}

TEST_F(NavigationTest, APanelOnTopKeepsTheFocusToItselfAndAFocusThatGoesIsDropped) {
    pad(GamepadButton::DpadDown);
    ASSERT_EQ(focused(), top);
    Canvas& popup = canvas("Popup", 5);
    // The image spans the whole 1920x1080 canvas, so every button of the menu lies beneath it.
    RectTransform& cover = element("Cover", popup.transform(), {960, 540}, {1920, 1080});
    cover.object().add<Image>();
    SceneObject& ok = button("Ok", popup.transform(), {960, 540});
    tw.step();
    EXPECT_EQ(focused(), nullptr) << "the covered button lost the focus";
    // With no focus left, even a press up brings one up, and Ok is the only button not covered.
    pad(GamepadButton::DpadUp);
    EXPECT_EQ(focused(), &ok);
    pad(GamepadButton::DpadDown);
    EXPECT_EQ(focused(), &ok) << "the buttons under the cover cannot take it";
    // Hiding the popup drops the focus and does not hand it back to Top.
    popup.object().setActive(false);
    tw.step();
    EXPECT_EQ(focused(), nullptr);
}

TEST_F(NavigationTest, ArrowKeysMoveTheFocusOnlyWhileTheWorldIsPaused) {
    input::pressKey(input::Key::Down);
    tw.step();
    input::releaseKey(input::Key::Down);
    tw.step();
    EXPECT_EQ(focused(), nullptr) << "in play the arrow keys aim";
    // The world is still stepped while paused, and the same key that did nothing before now brings
    // up the focus.
    tw.world().setPaused(true);
    input::pressKey(input::Key::Down);
    tw.step();
    EXPECT_EQ(focused(), top);
}

}  // namespace
}  // namespace engine::test
