#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The two bars of the gameplay screen — the player's health and the opponent's — and the
// level's outcome: lost when the player's bar is used up, won when the opponent's bar is
// emptied by destroying the level's targets. The first of the two to be decided wins; the
// decision is never taken again within a load of the scene. Exactly one per gameplay scene;
// callers find it by a scene-wide search.
// When the player's bar runs out and a revive video is there, the revive offer comes before the
// defeat: the game pauses (time scale 0) under a panel that counts down in real seconds; a
// watched video gives half the health back and play goes on, giving up decides the defeat.
class HealthManager : public engine::Component {
public:
    // The player's bar; its fill shows playerCurrentHealth.
    engine::Ref<engine::Image> playerHealth;
    // The opponent's bar; its fill shows opponentCurrentHealth.
    engine::Ref<engine::Image> opponentHealth;
    // What one enemy hit removes from the player's bar (set again at the start of play).
    float playerHeathDecrease = 0.0f;
    // What one destroyed target removes from the opponent's bar.
    float opponentHeathDecrease = 0.0f;
    // 1 is full; may go below 0.
    float playerCurrentHealth = 1.0f;
    // 1 is full; never below 0.
    float opponentCurrentHealth = 1.0f;
    // The level's outcome has been decided.
    bool hasDecissionMade = false;
    // The revive offer: its panel, its video control, the countdown digits (their parent is the
    // countdown holder), the seconds left and whether the countdown still ticks.
    engine::Ref<engine::SceneObject> RevivePanel;
    engine::Ref<engine::SceneObject> ReviveButton;
    engine::Ref<engine::Text> CounterText;
    // What takes the countdown holder's place once the count is at zero and the offer waits for
    // the player's choice (it says what the two controls do); optional.
    engine::Ref<engine::SceneObject> reviveChoicePrompt;
    float countdownTimer = 5.0f;
    bool isRevivePanelContinue = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<HealthManager> m);

    // Resets both healths and their steps from the current level.
    void onStart() override;

    // One enemy hit on the player; may decide defeat.
    void UpdatePlayerHealth();
    // One destroyed enemy target; may decide victory.
    void UpdateOpponentHealth();
    // Blows up the player's bases (at once, whatever the name says).
    void PerformLevelFailEffectWithDelay();
    // Destroys the enemies still alive once the level is won.
    void PerformLevelWinEffectWithDelay();

    // Opens the paused revive offer and starts its countdown.
    void ShowRevivePanel();
    // One second of real time off the countdown ("Timer reached zero!" at zero, where the
    // countdown holder gives way to the choice prompt).
    engine::Sequence Timer();
    // Shows the revive video; watched gives half the health back and play goes on.
    void GiveHealth();
    // Keeps the revive control usable exactly when a video is there, asking again every second.
    void GetRV();
    // Gives up: the level is lost.
    void FailLevel();

    // Seconds on the revive countdown when it opens.
    static constexpr float kReviveSeconds = 5.0f;
    // The health a watched revive video gives back.
    static constexpr float kRevivedHealth = 0.5f;

private:
    // The countdown's pending tick, so that a watched video or giving up stops it before it
    // counts a second the player no longer waits for.
    engine::SequenceHandle countdown_;
    // Whether the revive offer can open now: its panel is there and so is a video.
    bool canOfferRevive() const;
    // The countdown holder, or (off) the choice prompt in its place.
    void showReviveCountdown(bool on);
    // Everything of the offer off: holder and prompt.
    void hideReviveCountdown();
    void decideDefeat();
    void decideVictory();
    void showOnBar(engine::Ref<engine::Image>& bar, const char* field, float value);
};
