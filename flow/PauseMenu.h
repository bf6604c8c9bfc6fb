#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

// The player's pause and the question before quitting. Esc, P, the gamepad's start button or
// the window losing the focus pause a mission in play: the world's frame loop freezes (nothing
// advances, real-time countdowns included) and the pause panel offers resume, settings, restart
// the mission, quit to home and quit the game. At home Esc asks whether to quit the game.
// Quitting always asks first; closing the window while the question shows quits at once.
// Esc, P, start and the gamepad's B go back: settings -> pause panel -> play.
// One dialog at a time: while one of the game's other dialogs is up (the revive offer, the end
// panels), the pause keys do nothing, since that dialog has its own choices and the revive
// offer already holds the game; a quit question asked then (closing the window) hides that
// dialog until the player answers.
// States: playing -> paused (pause panel | settings | quit question) -> playing; its onUpdate
// runs while the world is paused.
class PauseMenu : public engine::Component {
public:
    // The scene's pause menu, published at its creation step.
    inline static PauseMenu* instance = nullptr;

    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> settingsPanel;
    engine::Ref<engine::SceneObject> quitPanel;
    // The game's other dialogs.
    std::vector<engine::Ref<engine::SceneObject>> otherDialogs;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<PauseMenu> m);

    // Publishes instance and hides the panels.
    void onCreate() override;
    // After a restart from the pause panel, starts the mission again.
    void onStart() override;
    // Watches the pause and back keys, also while paused.
    void onUpdate() override;
    // Withdraws instance; a scene that goes while paused leaves the world running.
    void onDestroy() override;

    // Freezes play and shows the pause panel (only while a mission is in play).
    void Pause();
    // Hides every panel and lets play go on where it stopped.
    void Resume();
    // Shows the settings instead of the pause panel (from home it pauses first).
    void OpenSettings();
    // One step back: settings or the quit question to where they came from, the pause panel to play.
    void Back();
    // Plays the current mission again from its start.
    void RestartMission();
    // Leaves the mission for the home screen.
    void QuitToHome();
    // Pauses and asks whether to quit the game.
    void AskToQuit();
    // The player said yes: the game ends after this frame.
    void ConfirmQuit();

    bool isPaused() const;
    bool isAskingToQuit() const;

    // Starts the mission again once the reloaded scene has raised Home.
    engine::Sequence playAfterReload();

private:
    enum class Opened { None, Pause, Settings, Quit };
    void show(Opened panel);
    bool missionInPlay() const;
    bool otherDialogShowing() const;
    // Hides the other dialogs that show while a panel of this menu is open, and brings back
    // what it hid once none is.
    void keepOneDialog(bool menuOpen);
    void reloadScene(bool playAtOnce);

    Opened opened_ = Opened::None;
    // Where the settings or the quit question go back to.
    Opened cameFrom_ = Opened::None;
    // The other dialogs this menu hid while it shows, with the scale each had. They shrink to
    // nothing rather than switch off, which would end the work running on them (a reward's
    // coin flight).
    struct Hidden {
        engine::Ref<engine::SceneObject> dialog;
        glm::vec3 scale;
    };
    std::vector<Hidden> hidden_;

    // A restart asks the next load of the scene to start playing at once.
    inline static bool playOnNextLoad_ = false;
    inline static engine::StaticReset reset_{[] {
        instance = nullptr;
        playOnNextLoad_ = false;
    }};
};
