#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "flow/GameState.h"
#include "toolkit/ListenerList.h"

// Holds the current state of the gameplay scene and tells the rest of the game when it
// changes. Anyone requests a change by raising `changeGameState` with the new state; the
// controller records it and invokes the list of that state. Place exactly one in any scene
// where a state is raised.
class GameController : public engine::Component {
public:
    // The last state ChangeGameState was given.
    GameState gameState = GameState::Home;

    // Raised by requesters with the new state; the controller adds itself at its creation step.
    inline static ListenerList<GameState> changeGameState;
    // One list per state, invoked when the state is entered.
    inline static ListenerList<> onHome;
    inline static ListenerList<> onGameplay;
    inline static ListenerList<> onLevelComplete;
    inline static ListenerList<> onLevelFail;

    // Subscribes this controller to changeGameState.
    void onCreate() override;
    // Opens every load of the scene on the home screen.
    void onStart() override;
    // Empties all five lists, so the next load of the scene subscribes afresh.
    void onDestroy() override;

    // Records the state and notifies the listeners of that state (none for an unknown value).
    void ChangeGameState(GameState state);

    // Empties all five lists.
    static void ClearAllListeners();

private:
    inline static engine::StaticReset reset_{[] { ClearAllListeners(); }};
};
