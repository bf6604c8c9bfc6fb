#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The screen manager of the gameplay scene. It switches between the four full-screen panels
// (home, gameplay, level complete, level failed) as the game state changes, starts play from
// the home screen, and holds the screen objects the level end, the unlock progress, the
// wallet and the store drive.
// Panels per state: Home -> home at once; Gameplay -> gameplay at once; Complete -> scope
// controls off at once, complete panel 3 s later; Fail -> scope controls off at once, fail
// panel 1.5 s later.
class UIManager : public engine::Component {
public:
    // The scene's screen manager, published at its creation step.
    inline static UIManager* instance = nullptr;

    // The four panels of the flow.
    engine::Ref<engine::SceneObject> homePanel;
    engine::Ref<engine::SceneObject> gamplayPanel;
    engine::Ref<engine::SceneObject> competePanel;
    engine::Ref<engine::SceneObject> levelFailPanel;
    // The loading cover shown before a reload.
    engine::Ref<engine::SceneObject> UiLoading;
    // "Mission " and the level number.
    engine::Ref<engine::Text> MissionNumber;
    // The remaining-targets counter.
    engine::Ref<engine::Text> totalTargetsRemaining;
    // The unlock-progress panel, its locked guns, its bar and the bar's "PROGRESS: " label.
    engine::Ref<engine::SceneObject> unlockPanel;
    engine::Ref<engine::SceneObject> AllLockedGunsContainer;
    engine::Ref<engine::Image> fillImageSlider;
    engine::Ref<engine::Text> fillImageSliderValue;
    // The store's unlock-by-video and unlock-by-coins controls.
    engine::Ref<engine::SceneObject> RV_CountButton;
    engine::Ref<engine::SceneObject> Coins_RequiredButton;
    // The coin amount.
    engine::Ref<engine::Text> UICoinsText;
    // The store's not-enough-coins note.
    engine::Ref<engine::SceneObject> NotCashText;
    // The level end's controls.
    engine::Ref<engine::SceneObject> RewardedButton;
    engine::Ref<engine::SceneObject> SkipButton;
    engine::Ref<engine::SceneObject> ContinueButton;
    engine::Ref<engine::SceneObject> NoBonusButton;
    engine::Ref<engine::SceneObject> Cash3XButton;
    // The fail panel's line of the mission's kills, time and accuracy.
    engine::Ref<engine::Text> missionStatsText;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<UIManager> m);

    // Publishes instance and subscribes to the game states.
    void onCreate() override;
    // Shows the coin amount.
    void onStart() override;
    // Unsubscribes and withdraws instance.
    void onDestroy() override;

    // Switches the gameplay, home, complete and fail panels on or off, in that order.
    void ActivePanel(bool gameplay, bool home, bool complete, bool fail);
    // Listener of Home: only the home panel.
    void Home();
    // Listener of Gameplay: the mission number, the gameplay panel and the level's objects.
    void Gameplay();
    // Listener of Complete: hides the scope controls and shows the complete panel 3 s later.
    void OnLevelComplete();
    // Listener of Fail: hides the scope controls and shows the fail panel 1.5 s later.
    void LevelFail();
    // Starts the current level: its objects and templates, the gun's controls and aim icon,
    // the player's damage step, and the Gameplay state.
    void TapToPlay();

    // Shows the complete panel after 3 s of game time.
    engine::Sequence DelayInComplete();
    // Shows the fail panel after 1.5 s of game time.
    engine::Sequence DelayInFail();

private:
    void hideScopeControls();
    void chooseAimIcon();
    void setPlayerDamageStep();

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};
