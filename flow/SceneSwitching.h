#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Image.h"

// The boot scene's loader: animates the loading bar while the gameplay scene loads in the
// background, then lets it through.
// States: idle -> creeping (bar toward MaxFillLimit_VarnholtSDK) -> holding (bar at 0.95 for
// 0.5 s) -> released (the loaded scene may become active).
class SceneSwitching : public engine::Component {
public:
    // Scene to load.
    int32_t NextSceneIndex = 1;
    // Index of the boot scene, recorded at the start of loading.
    int32_t currentSceneIndex = 0;
    // The loading bar.
    engine::Ref<engine::Image> LoadingBar;
    // The bar is still creeping toward its limit.
    bool KeepWaiting = true;
    // Fill at which the creeping stops.
    float MaxFillLimit_VarnholtSDK = 0.4f;
    // Seconds the bar would take to creep from 0 to 1.
    float LoadingFinishTime = 5.0f;
    // The background load started by the sequence.
    std::shared_ptr<engine::SceneLoad> async;
    // The next scene has not yet been let through.
    bool oneTime = true;
    // Readiness of the publisher's two boot services (reported from outside, never waited on).
    bool WaitForVarnholt_API = true;
    bool WaitForPelka_API = true;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<SceneSwitching> m);

    // Starts loading at the first frame.
    void onStart() override;

    // Starts the loading sequence (once).
    void StartSceneLoading();
    // Lets the loaded scene become active; only the first call counts.
    void ActivateNextScene();
    // Entry points through which the publisher's services report that they are ready.
    void VarnholtApiInitializationCompleted();
    void PelkaApiInitializationCompleted();

    // Animates the bar, loads NextSceneIndex in the background and lets it through.
    engine::Sequence loadingSceneAsync();

private:
    void showFill(float fill);

    bool loadingStarted_ = false;
};
