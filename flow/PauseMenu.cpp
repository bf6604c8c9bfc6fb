/*
 * Turns pause keys, focus loss and panel buttons into one state, opened_, from which everything
 * visible follows. Each change of state goes through show(), which sets the panels, hides or
 * restores the other dialogs and freezes or frees the world together, so these cannot drift apart.
 * Restarting and going home both reload the active scene; the static playOnNextLoad_ carries the
 * choice over to the menu of the new load, whose onStart acts on it.
 */
#include "flow/PauseMenu.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "flow/GameController.h"
#include "flow/UIManager.h"

namespace {

using engine::input::GamepadButton;
using engine::input::Key;

bool pauseKeyDown(const engine::input::InputSystem& input) {
    return input.keyDown(Key::Escape) || input.keyDown(Key::P) ||
           input.gamepads().buttonDown(GamepadButton::Start);
}

void setActive(engine::Ref<engine::SceneObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}

}  // namespace

void PauseMenu::reflect(engine::Reflector& r) {
    r.field("pausePanel", pausePanel);
    r.field("settingsPanel", settingsPanel);
    r.field("quitPanel", quitPanel);
    r.field("otherDialogs", otherDialogs);
}

void PauseMenu::methods(engine::Methods<PauseMenu> m) {
    m.add("Pause", &PauseMenu::Pause);
    m.add("Resume", &PauseMenu::Resume);
    m.add("OpenSettings", &PauseMenu::OpenSettings);
    m.add("Back", &PauseMenu::Back);
    m.add("RestartMission", &PauseMenu::RestartMission);
    m.add("QuitToHome", &PauseMenu::QuitToHome);
    m.add("AskToQuit", &PauseMenu::AskToQuit);
    m.add("ConfirmQuit", &PauseMenu::ConfirmQuit);
}

void PauseMenu::onCreate() {
    instance = this;
    // Also clears a pause the world may still be in when the scene starts.
    show(Opened::None);
}

void PauseMenu::onStart() {
    if (!playOnNextLoad_) return;
    // Cleared before use so that the request serves one load only; a later ordinary load stays at
    // home.
    playOnNextLoad_ = false;
    startSequence(playAfterReload());
}

engine::Sequence PauseMenu::playAfterReload() {
    // Every first-frame step (Home, the gun, the bars) has run by the next frame.
    co_await engine::nextFrame();
    if (UIManager::instance == nullptr) {
        engine::log::warning("PauseMenu cannot restart the mission: the scene has no UIManager");
        co_return;
    }
    UIManager::instance->TapToPlay();
}

void PauseMenu::onUpdate() {
    const engine::input::InputSystem& input = engine::input::inputOf(engine::World::current());
    if (!isPaused()) {
        // Most frames ask for nothing: the mission's state is only looked up when they do.
        const bool pauseAsked = pauseKeyDown(input) || input.focusLost();
        // The other dialogs block the quit question as well as the pause.
        if (!pauseAsked || otherDialogShowing()) return;
        if (missionInPlay()) {
            Pause();
        } else if (input.keyDown(Key::Escape)) {
            // Outside a mission only Escape acts; P, the start button and a lost focus do nothing
            // there.
            AskToQuit();
        }
        // Returning here keeps the press that opened the menu from also counting as a step back in
        // the same frame.
        return;
    }
    // Focus loss is not read here, so leaving the window while paused changes nothing.
    if (pauseKeyDown(input) || input.gamepads().buttonDown(GamepadButton::B)) Back();
}

void PauseMenu::onDestroy() {
    if (instance == this) instance = nullptr;
    // At shutdown there may be no current world left to unpause.
    if (opened_ != Opened::None && engine::World::hasCurrent()) engine::World::current().setPaused(false);
}

void PauseMenu::Pause() {
    // While settings or the quit question is open, a call here must not replace it with the pause
    // panel.
    if (isPaused() || !missionInPlay()) return;
    show(Opened::Pause);
}

void PauseMenu::Resume() { show(Opened::None); }

void PauseMenu::OpenSettings() {
    cameFrom_ = opened_;
    show(Opened::Settings);
}

void PauseMenu::Back() {
    switch (opened_) {
        case Opened::None: return;
        case Opened::Pause: Resume(); return;
        case Opened::Settings:
        case Opened::Quit: show(cameFrom_); return;
    }
}

void PauseMenu::RestartMission() { reloadScene(true); }

void PauseMenu::QuitToHome() { reloadScene(false); }

void PauseMenu::AskToQuit() {
    // Asking twice would record the question as its own origin, and Back would then show it again
    // instead of leaving it.
    if (opened_ == Opened::Quit) return;
    // Asked from the pause panel, Back returns there; asked at home, the origin is None and Back
    // closes the menu.
    cameFrom_ = opened_;
    show(Opened::Quit);
}

void PauseMenu::ConfirmQuit() {
    engine::log::info("The player quit the game");
    engine::World::current().requestQuit();
}

bool PauseMenu::isPaused() const { return opened_ != Opened::None; }

bool PauseMenu::isAskingToQuit() const { return opened_ == Opened::Quit; }

void PauseMenu::show(Opened panel) {
    opened_ = panel;
    // Called on every change, including a move from one panel to another, which keepOneDialog must
    // tolerate.
    keepOneDialog(panel != Opened::None);
    setActive(pausePanel, panel == Opened::Pause);
    setActive(settingsPanel, panel == Opened::Settings);
    setActive(quitPanel, panel == Opened::Quit);
    engine::World::current().setPaused(panel != Opened::None);
}

bool PauseMenu::otherDialogShowing() const {
    // An active dialog shrunk to zero counts as hidden, so one that is merely kept running does
    // not block the pause keys.
    for (const auto& dialog : otherDialogs)
        if (dialog && dialog->activeInHierarchy() && dialog->transform().localScale().x != 0.0f) return true;
    return false;
}

void PauseMenu::keepOneDialog(bool menuOpen) {
    if (menuOpen) {
        // Moving from the pause panel to settings comes here again with the dialogs already
        // shrunk. Recording them a second time would store a scale of zero, and they would never
        // reappear.
        if (!hidden_.empty()) return;
        for (auto& dialog : otherDialogs) {
            if (!dialog || !dialog->activeInHierarchy()) continue;
            hidden_.push_back({dialog, dialog->transform().localScale()});
            dialog->transform().setLocalScale(glm::vec3(0.0f));
        }
        return;
    }
    // A dialog may have been destroyed while the menu was open, so each is tested before its scale
    // is put back.
    for (Hidden& hidden : hidden_)
        if (hidden.dialog) hidden.dialog->transform().setLocalScale(hidden.scale);
    hidden_.clear();
}

bool PauseMenu::missionInPlay() const {
    // Without a controller no mission counts as in play, so Pause does nothing.
    const GameController* controller = engine::findFirst<GameController>();
    return controller != nullptr && controller->gameState == GameState::Gameplay;
}

void PauseMenu::reloadScene(bool playAtOnce) {
    // Closing the menu first unpauses the world, which would otherwise carry the freeze into the
    // reload.
    show(Opened::None);
    // Leaving the mission gives up a revive offer too: the next mission must not start stopped.
    engine::time::setScale(1.0f);
    // Set before the load because the next menu's onStart reads it. Going home writes false, which
    // also cancels an earlier restart request.
    playOnNextLoad_ = playAtOnce;
    engine::scenes::load(engine::scenes::active().name);
}
