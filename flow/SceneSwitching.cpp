/*
 * Loads the next scene in the background behind a filling bar and holds back its activation until
 * the bar has finished. onStart begins a single sequence: a short wait, the load, a timed creep of
 * the bar, then ActivateNextScene(). That method shares the load handle async with the sequence
 * and can also be called by name. The bar follows elapsed time, not the load's real progress.
 */
#include "flow/SceneSwitching.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

void SceneSwitching::reflect(engine::Reflector& r) {
    r.field("NextSceneIndex", NextSceneIndex);
    r.field("LoadingBar", LoadingBar);
    r.field("KeepWaiting", KeepWaiting);
    r.field("MaxFillLimit_VarnholtSDK", MaxFillLimit_VarnholtSDK);
    r.field("LoadingFinishTime", LoadingFinishTime);
    r.field("oneTime", oneTime);
    r.field("WaitForVarnholt_API", WaitForVarnholt_API);
    r.field("WaitForPelka_API", WaitForPelka_API);
}

void SceneSwitching::methods(engine::Methods<SceneSwitching> m) {
    m.add("StartSceneLoading", &SceneSwitching::StartSceneLoading);
    m.add("ActivateNextScene", &SceneSwitching::ActivateNextScene);
    m.add("VarnholtApiInitializationCompleted", &SceneSwitching::VarnholtApiInitializationCompleted);
    m.add("PelkaApiInitializationCompleted", &SceneSwitching::PelkaApiInitializationCompleted);
}

void SceneSwitching::onStart() { StartSceneLoading(); }

void SceneSwitching::StartSceneLoading() {
    // A second sequence would start a second background load of the same scene.
    if (loadingStarted_) {
        engine::log::warning("WARNING: the next scene is already loading; StartSceneLoading is ignored");
        return;
    }
    loadingStarted_ = true;
    if (!LoadingBar)
        engine::log::warning("WARNING: SceneSwitching has no LoadingBar; the next scene loads without it");
    KeepWaiting = false;
    WaitForVarnholt_API = false;
    startSequence(loadingSceneAsync());
}

void SceneSwitching::ActivateNextScene() {
    // oneTime has to be true on entry and turns false with the activation, so later calls do
    // nothing. A call made before the load exists leaves it set, and activation can still happen
    // later.
    if (!oneTime) return;
    if (!async) {
        engine::log::warning("WARNING: ActivateNextScene was called before the next scene started loading");
        return;
    }
    oneTime = false;
    async->allowActivation = true;
}

void SceneSwitching::VarnholtApiInitializationCompleted() { WaitForVarnholt_API = false; }

void SceneSwitching::PelkaApiInitializationCompleted() { WaitForPelka_API = false; }

engine::Sequence SceneSwitching::loadingSceneAsync() {
    currentSceneIndex = engine::scenes::active().buildIndex;
    float fill = 0.0f;
    showFill(fill);
    co_await engine::wait(0.25f);

    async = engine::scenes::loadAsync(NextSceneIndex);
    // Set right after the load begins, so the new scene cannot take over while the bar is still
    // moving.
    async->allowActivation = false;
    KeepWaiting = true;
    // Protects the division in the loop: zero cannot be divided by, and a negative time would
    // drive the fill down, so it would not pass the limit and the loop would not end.
    if (LoadingFinishTime <= 0.0f) {
        engine::log::warning(
            "WARNING: SceneSwitching.LoadingFinishTime must be above 0 seconds; "
            "the loading bar skips its creep");
        KeepWaiting = false;
    }
    while (KeepWaiting) {
        if (fill <= MaxFillLimit_VarnholtSDK) {
            // LoadingFinishTime is the time for a full bar. At 4 seconds, a frame of 0.02 s adds
            // 0.005, so a limit of 0.5 is passed after just over 2 seconds.
            fill += engine::time::deltaTime() / LoadingFinishTime;
            showFill(fill);
        } else {
            KeepWaiting = false;
        }
        co_await engine::nextFrame();
    }

    // This jump marks the end of the creep, not of the load, which may still be running when
    // activation is allowed.
    showFill(0.95f);
    co_await engine::wait(0.5f);
    ActivateNextScene();
}

void SceneSwitching::showFill(float fill) {
    if (!LoadingBar) return;
    LoadingBar->setFillAmount(fill);
}
