/*
 * Plays the gameplay scene with keys, gamepad and taps, and checks pausing, the quit question, the
 * settings panel and the fire control. The fixture loads the scene as on a second run and stays at
 * home, so a test that needs a mission calls play() first. Input is fed to the engine and takes
 * effect in the next stepped frame, which is why each press or release is followed by a step. The
 * results are read from the panels, the world's clock and pause state, the game state and the
 * saved preferences.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "flow/PauseMenu.h"
#include "health/HealthManager.h"
#include "settings/PlayerSettings.h"
#include "tests/flow/GameplaySceneTest.h"
#include "tests/support/TestWorld.h"
#include "weapons/ZoomSystem.h"

namespace {

using engine::input::GamepadButton;
using engine::input::Key;

// The real gameplay scene on a second run; play() taps play.
class PauseMenuTest : public flow_test::GameplaySceneTest {
protected:
    void SetUp() override {
        GameplaySceneTest::SetUp();
        // Comes after the base SetUp, because the component types must be registered before the
        // scene is loaded.
        loadSecondRun(tw);
    }

    // This and tapOn hide the base versions that take a world, so the base ones have to be called
    // by their full name.
    bool isOn(const char* path) { return GameplaySceneTest::isOn(tw, path); }
    void tapOn(const char* path) { GameplaySceneTest::tapOn(tw, path); }

    void play() {
        tapOn("Canvas/Home/PlayButton");
        // Gives the change from home to the mission a full 60 frames before the state is checked.
        tw.step(60);
        ASSERT_EQ(engine::findFirst<GameController>()->gameState, GameState::Gameplay);
    }

    void pressKey(Key key) {
        engine::input::pressKey(key);
        // The key is held for one frame and up for the next, so that calling this again makes a
        // new press instead of a key still held.
        tw.step();
        engine::input::releaseKey(key);
        tw.step();
    }

    // Made without the fixture's folder, which holds no gameplay scene.
    engine::test::TestWorld tw;
};

TEST_F(PauseMenuTest, EscPausesTheMissionFrozenSolidAndResumeGoesOnFromThere) {
    play();
    // front() on an empty list is undefined, so an empty list becomes a null pointer that the
    // assert below reports.
    engine::SceneObject* enemy = LevelManager::Instance->currentLevel.EnemyAeroplanesList.empty()
                                     ? nullptr
                                     : LevelManager::Instance->currentLevel.EnemyAeroplanesList.front().get();
    ASSERT_NE(enemy, nullptr);
    pressKey(Key::Escape);
    ASSERT_TRUE(tw.world().isPaused());
    EXPECT_TRUE(isOn("Canvas/Pause/PausePanel"));
    // Game time and real time are both kept and later compared exactly, as a paused world must not
    // move either of them, even over 600 frames.
    const double time = tw.world().clock().time;
    const double real = tw.world().clock().realtime;
    const glm::vec3 where = enemy->transform().position();
    tw.step(600);
    EXPECT_EQ(tw.world().clock().time, time);
    EXPECT_EQ(tw.world().clock().realtime, real);
    EXPECT_EQ(enemy->transform().position(), where) << "the enemy waits where it was";

    tapOn("Canvas/Pause/PausePanel/Box/Resume");
    EXPECT_FALSE(isOn("Canvas/Pause/PausePanel"));
    EXPECT_FALSE(tw.world().isPaused());
    tw.step(2);
    EXPECT_GT(tw.world().clock().time, time);
    tw.step(300);
    EXPECT_NE(enemy->transform().position(), where) << "and flies on after the resume";
}

TEST_F(PauseMenuTest, PStartAndFocusLossPauseAndBackStepsOutOneLayerAtATime) {
    play();
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*pause)();
    };
    const Case cases[] = {
        {"P", [] { engine::input::pressKey(Key::P); }},
        {"start", [] { engine::input::pressGamepadButton(0, GamepadButton::Start); }},
        {"focus lost", [] { engine::input::loseFocus(); }},
    };
    for (const Case& c : cases) {
        c.pause();
        tw.step();
        // Both are let go whichever of them the case used, so no case leaves an input held for the
        // next one.
        engine::input::releaseKey(Key::P);
        engine::input::releaseGamepadButton(0, GamepadButton::Start);
        tw.step();
        EXPECT_TRUE(isOn("Canvas/Pause/PausePanel")) << c.what;
        tapOn("Canvas/Pause/PausePanel/Box/Settings");
        EXPECT_TRUE(isOn("Canvas/Pause/SettingsPanel")) << c.what;
        EXPECT_FALSE(isOn("Canvas/Pause/PausePanel")) << c.what;
        // The settings were opened from the pause panel, so one step back leads there and only the
        // next one leads to play. Each case therefore ends unpaused, as the next one needs.
        engine::input::pressGamepadButton(0, GamepadButton::B);
        tw.step();
        engine::input::releaseGamepadButton(0, GamepadButton::B);
        tw.step();
        EXPECT_TRUE(isOn("Canvas/Pause/PausePanel")) << c.what << ": B goes back to the pause panel";
        pressKey(Key::Escape);
        EXPECT_FALSE(tw.world().isPaused()) << c.what << ": and Esc back to play";
    }
}

TEST_F(PauseMenuTest, QuittingAsksFirstAtHomeAndFromThePausePanel) {
    // There is no mission to pause at home, so the same key opens the quit question instead of the
    // pause panel.
    pressKey(Key::Escape);
    EXPECT_TRUE(isOn("Canvas/Pause/QuitPanel")) << "Esc at home asks";
    EXPECT_FALSE(tw.world().quitRequested());
    tapOn("Canvas/Pause/QuitPanel/Box/No");
    EXPECT_FALSE(isOn("Canvas/Pause/QuitPanel"));
    EXPECT_FALSE(tw.world().isPaused());
    EXPECT_TRUE(isOn("Canvas/Home"));

    play();
    pressKey(Key::Escape);
    tapOn("Canvas/Pause/PausePanel/Box/QuitGame");
    EXPECT_TRUE(isOn("Canvas/Pause/QuitPanel"));
    // Checked between the two taps, so that the request can only come from Yes.
    EXPECT_FALSE(tw.world().quitRequested());
    tapOn("Canvas/Pause/QuitPanel/Box/Yes");
    EXPECT_TRUE(tw.world().quitRequested());
}

TEST_F(PauseMenuTest, OneDialogAtATimeThePauseKeysLeaveTheReviveOfferAndAQuitQuestionHidesIt) {
    play();
    HealthManager* health = engine::findFirst<HealthManager>();
    ASSERT_NE(health, nullptr);
    // Health is cut to almost nothing and the update called by hand, which brings up the revive
    // offer without an enemy having to hit the player.
    health->playerCurrentHealth = 0.0001f;
    health->UpdatePlayerHealth();
    ASSERT_TRUE(isOn("Canvas/Revive"));
    engine::SceneObject& offer = *tw.world().findObject("Canvas/Revive");

    for (Key key : {Key::Escape, Key::P}) {
        // The offer must take no notice of either key: no pause panel opens, the world runs on and
        // the offer stays.
        pressKey(key);
        EXPECT_FALSE(isOn("Canvas/Pause/PausePanel")) << "the offer has its own choices";
        EXPECT_FALSE(tw.world().isPaused());
        EXPECT_TRUE(isOn("Canvas/Revive"));
    }

    // Closing the window asks first; the offer steps aside while the question shows.
    PauseMenu::instance->AskToQuit();
    tw.step();
    EXPECT_TRUE(isOn("Canvas/Pause/QuitPanel"));
    // The offer is hidden by its scale and not by its active flag, so isOn could not show the
    // difference.
    EXPECT_EQ(offer.transform().localScale().x, 0.0f) << "the offer does not show through";
    tapOn("Canvas/Pause/QuitPanel/Box/No");
    EXPECT_FALSE(isOn("Canvas/Pause/QuitPanel"));
    EXPECT_EQ(offer.transform().localScale(), glm::vec3(1.0f)) << "and is back as it was";
    // The offer has to work again after the question has closed, so it is answered here, and
    // giving up fails the mission.
    tapOn("Canvas/Revive/Box/GiveUpButton");
    EXPECT_FALSE(isOn("Canvas/Revive"));
    EXPECT_EQ(engine::findFirst<GameController>()->gameState, GameState::Fail);
}

TEST_F(PauseMenuTest, RestartPlaysTheMissionAgainAndHomeGoesHome) {
    play();
    tw.step(120);
    // Paused during a revive offer, which stops the game.
    tw.world().clock().timeScale = 0.0f;
    // The pause menu must also open while the time scale is 0, because input and panels do not
    // wait for game time.
    pressKey(Key::Escape);
    tapOn("Canvas/Pause/PausePanel/Box/Restart");
    // A few frames for the mission to start over. Restart goes straight to play, with no tap on
    // the home screen, while Home further down ends in the home state.
    tw.step(3);
    EXPECT_FALSE(tw.world().isPaused());
    EXPECT_EQ(tw.world().clock().timeScale, 1.0f) << "the new mission does not start stopped";
    EXPECT_EQ(engine::findFirst<GameController>()->gameState, GameState::Gameplay);
    EXPECT_TRUE(isOn("Canvas/Gameplay"));

    pressKey(Key::Escape);
    tapOn("Canvas/Pause/PausePanel/Box/Home");
    tw.step(3);
    EXPECT_FALSE(tw.world().isPaused());
    EXPECT_EQ(engine::findFirst<GameController>()->gameState, GameState::Home);
    EXPECT_TRUE(isOn("Canvas/Home"));
}

TEST_F(PauseMenuTest, TheSettingsPanelFromHomeChangesAndSavesASetting) {
    tapOn("Canvas/Home/SettingsButton");
    ASSERT_TRUE(isOn("Canvas/Pause/SettingsPanel"));
    // Checked before the tap, so that the false afterwards is known to come from the switch.
    EXPECT_TRUE(currentSettings().vibration);
    tapOn("Canvas/Pause/SettingsPanel/Box/Vibration/Switch");
    EXPECT_FALSE(currentSettings().vibration);
    // The default of -1 tells a saved 0 from a setting that was never written.
    EXPECT_EQ(tw.world().preferences().getInt("settings.vibration", -1), 0);
    tapOn("Canvas/Pause/SettingsPanel/Box/FrameCap/Switch");
    EXPECT_EQ(currentSettings().frameCap, 120);
    tapOn("Canvas/Pause/SettingsPanel/Box/Back");
    // Opened from home, the panel closes to home and leaves no pause behind.
    EXPECT_FALSE(isOn("Canvas/Pause/SettingsPanel"));
    EXPECT_FALSE(tw.world().isPaused());
}

TEST_F(PauseMenuTest, ShowFpsSaysWhetherTheCounterIsOnAndSwitchesItWhateverTurnedItOn) {
    showFrameRateForRun();  // as --show-fps does
    // The counter's text does not change at once, so some frames pass before it is read, here and
    // after it is switched off.
    tw.step(40);
    auto text = [&](const char* path) { return tw.world().findObject(path)->get<engine::Text>()->text; };
    EXPECT_NE(text("Canvas/FrameRate"), "");
    tapOn("Canvas/Home/SettingsButton");
    ASSERT_TRUE(isOn("Canvas/Pause/SettingsPanel"));
    // Nobody has touched the switch yet, but it reads ON because the counter is showing. One tap
    // must therefore turn it off, not on.
    EXPECT_EQ(text("Canvas/Pause/SettingsPanel/Box/ShowFps/Switch/Label"), "ON");

    tapOn("Canvas/Pause/SettingsPanel/Box/ShowFps/Switch");
    EXPECT_EQ(text("Canvas/Pause/SettingsPanel/Box/ShowFps/Switch/Label"), "OFF");
    EXPECT_FALSE(currentSettings().showFrameRate);
    tapOn("Canvas/Pause/SettingsPanel/Box/Back");
    tw.step(40);
    EXPECT_EQ(text("Canvas/FrameRate"), "") << "switched off, the counter goes for this run too";

    tapOn("Canvas/Home/SettingsButton");
    tapOn("Canvas/Pause/SettingsPanel/Box/ShowFps/Switch");
    EXPECT_EQ(text("Canvas/Pause/SettingsPanel/Box/ShowFps/Switch/Label"), "ON");
    // The second tap goes the other way and saves the setting as 1.
    EXPECT_EQ(tw.world().preferences().getInt("settings.showFrameRate", -1), 1);
}

TEST_F(PauseMenuTest, EverySliderOfTheSettingsShowsItsValueAsItMoves) {
    tapOn("Canvas/Home/SettingsButton");
    ASSERT_TRUE(isOn("Canvas/Pause/SettingsPanel"));
    const std::string box = "Canvas/Pause/SettingsPanel/Box/";
    struct Case {
        const char* row;
        float value;
        const char* shown;
    };
    // Volumes and render scale are shown as whole percents, so 0.35 reads 35%. The aim rows are
    // factors with one decimal, so 3.0 reads 3.0x and not 3x.
    const Case cases[] = {
        {"Music", 0.8f, "80%"},        {"Effects", 0.35f, "35%"},       {"SniperAim", 1.5f, "1.5x"},
        {"RocketAim", 0.1f, "0.1x"},   {"MachineGunAim", 3.0f, "3.0x"}, {"ScopeAim", 1.0f, "1.0x"},
        {"RenderScale", 0.75f, "75%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The value is set on the slider itself, with no drag, so the test covers the text beside
        // it and not the pointer handling.
        tw.world().findObject(box + c.row + "/Slider")->get<engine::Slider>()->setValue(c.value);
        tw.step();
        EXPECT_EQ(tw.world().findObject(box + c.row + "/Value")->get<engine::Text>()->text, c.shown);
    }
}

TEST_F(PauseMenuTest, TheRightTriggerAndSpacePressAndReleaseTheFireControl) {
    play();
    ZoomSystem* zoom = engine::findFirst<ZoomSystem>();
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(isOn("Canvas/Gameplay/ZoomSystem/FireButton"));
    // Full travel presses the control, 0.4 still holds it and 0 lets go, so the release point lies
    // below 0.4.
    engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightTrigger, 1.0f);
    tw.step();
    EXPECT_TRUE(zoom->isPointerDown);
    engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightTrigger, 0.4f);
    tw.step();
    EXPECT_TRUE(zoom->isPointerDown) << "a trigger resting halfway does not let go";
    engine::input::moveGamepadAxis(0, engine::input::GamepadAxis::RightTrigger, 0.0f);
    tw.step();
    EXPECT_FALSE(zoom->isPointerDown);

    engine::input::pressKey(Key::Space);
    tw.step();
    EXPECT_TRUE(zoom->isPointerDown);
    // No new input arrives in these 30 frames, so the control has to stay down on the held key
    // alone.
    tw.step(30);
    EXPECT_TRUE(zoom->isPointerDown) << "held";
    engine::input::releaseKey(Key::Space);
    tw.step();
    EXPECT_FALSE(zoom->isPointerDown);
}

}  // namespace
