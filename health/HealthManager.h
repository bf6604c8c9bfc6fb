#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The two bars of the gameplay screen — the player's health and the opponent's — and the
// level's outcome: lost when the player's bar is used up, won when the opponent's bar is
// emptied by destroying the level's targets. The first of the two to be decided wins; the
// decision is never taken again within a load of the scene. Exactly one per gameplay scene;
// callers find it by a scene-wide search.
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

private:
    void decideDefeat();
    void decideVictory();
    void showOnBar(engine::Ref<engine::Image>& bar, const char* field, float value);
};
