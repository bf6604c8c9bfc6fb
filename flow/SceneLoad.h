#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

// One control of the level-complete, unlock or fail panels: collecting the won level's coins
// (plainly, or tripled for a rewarded video), then the reload that starts the next level (or
// the same one after a loss). Each control has its own press guard: the first press of a
// guarded operation sets it and later presses of this control do nothing, except that a
// rewarded video closed early releases it, so the control can be used again once a video is
// there.
class SceneLoad : public engine::Component {
public:
    // The scene to load; empty takes the active scene's name when loading.
    std::string sceneName;
    // The press guard.
    bool isButtonPressed = false;
    // The control offers a rewarded video; it is usable exactly while one is available.
    bool isRvButton = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<SceneLoad> m);

    // A video control takes no press until its first availability check has run.
    void onCreate() override;
    // The video control's first availability check.
    void onStart() override;

    // The plain reward, from the no-bonus control.
    void ShowGunPanel();
    // The tripled reward, for a watched video.
    void LoadNextLevel3xBonus();
    // Offers an interstitial and reloads at once.
    void ReloadScene();
    // Reloads without any advert.
    void ReloadSceneSimply();
    // Reloads after a watched rewarded video.
    void ReloadSceneWithRV();
    // Starts loading sceneName (not guarded).
    void LoadScene();
    // Keeps the control usable exactly when a video is available, asking again every second.
    void GetRV();

    // Coin flight, payment, then the unlock progress (or, for an owned gun, a reload).
    engine::Sequence Play1XAnim();
    // Coin flight, then the video that triples the reward.
    engine::Sequence Play3XAnimEffect();
    // 1 s of game time, then the reload.
    engine::Sequence LoadSceneWithoutPanel();
    // The payment times the multiplier, the unlock progress, and after the plain reward an
    // interstitial 0.1 s later.
    engine::Sequence showTheGunPanels(int multiplier);
    engine::Sequence showTheGunPanels3X(int multiplier);

private:
    // Sets the guard; false when it was set already.
    bool guard();
    void tripledVideoEnded(bool watched);
    // Whether the level's store gun is owned already.
    bool levelsGunIsOwned();
    void pay(int multiplier);
    void resetProgressAndReload(int multiplier);
    void startLoading();
    void setUsable(bool usable);
};
