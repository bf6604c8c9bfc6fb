/*
 * Turns a state raised on the static changeGameState list into a call of that state's own list.
 * Creation subscribes the controller, its start raises Home, and destruction empties the five
 * static lists. Since the lists outlive a scene, listeners have to subscribe again on each load.
 */
#include "flow/GameController.h"

#include <string>

#include "engine/core/Log.h"

void GameController::onCreate() { changeGameState.add(this, &GameController::ChangeGameState); }

void GameController::onStart() {
    if (changeGameState.empty()) return;
    // Raised through the list instead of a direct ChangeGameState call, so other subscribers of
    // changeGameState hear Home too.
    changeGameState.invoke(GameState::Home);
}

void GameController::onDestroy() { ClearAllListeners(); }

void GameController::ChangeGameState(GameState state) {
    // Stored before listeners run, so a listener reading gameState sees the new value; an unknown
    // value is stored as well.
    gameState = state;
    const ListenerList<>* listeners = nullptr;
    switch (state) {
        case GameState::Home: listeners = &onHome; break;
        case GameState::Gameplay: listeners = &onGameplay; break;
        case GameState::Complete: listeners = &onLevelComplete; break;
        case GameState::Fail: listeners = &onLevelFail; break;
    }
    if (listeners == nullptr) {
        engine::log::warning("WARNING: game state " + std::to_string(static_cast<int32_t>(state)) +
                             " is not one of Home, Gameplay, Complete or Fail; nobody is notified");
        return;
    }
    if (listeners->empty()) return;
    listeners->invoke();
}

void GameController::ClearAllListeners() {
    changeGameState.clear();
    onHome.clear();
    onGameplay.clear();
    onLevelComplete.clear();
    onLevelFail.clear();
}
