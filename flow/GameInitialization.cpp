#include "flow/GameInitialization.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/LevelManager.h"
#include "weapons/ZoomSystem.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Scale of the zoom control while it is shown.
constexpr float kZoomButtonScale = 0.87625f;

}  // namespace

void GameInitialization::reflect(engine::Reflector& r) {
    r.field("firstPlane", firstPlane);
    r.field("secondPlane", secondPlane);
    r.field("thirdPlane", thirdPlane);
    r.field("releaseText", releaseText);
    r.field("PressZoomText", PressZoomText);
    r.field("ZoomButton", ZoomButton);
    r.field("DragPanel", DragPanel);
    r.field("secondTimeData", secondTimeData);
    r.field("zoomSystem", zoomSystem);
    r.field("tutorialEnded", tutorialEnded);
}

void GameInitialization::methods(engine::Methods<GameInitialization> m) {
    m.add("ActivePlane", &GameInitialization::ActivePlane);
    m.add("SaveGameStats", &GameInitialization::SaveGameStats);
    m.add("enableSniperWithTouch", &GameInitialization::enableSniperWithTouch);
    m.add("EnableTheSniper", &GameInitialization::EnableTheSniper);
    m.add("ReleaseTheZoomButton", &GameInitialization::ReleaseTheZoomButton);
    m.add("DisableTheZoomButton", &GameInitialization::DisableTheZoomButton);
    m.add("EnableTheDragPanel", &GameInitialization::EnableTheDragPanel);
    m.add("CallDragPanelWithDelay", &GameInitialization::CallDragPanelWithDelay);
}

void GameInitialization::onCreate() { instance = this; }

void GameInitialization::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GameInitialization::onStart() {
    if (world().preferences().hasKey(isFirstTimeKey)) {
        for (const auto& replacement : secondTimeData) setActive(replacement, true);
        // The scope's and the aircraft's tutorial hooks only run while this object is on.
        object().setActive(false);
        return;
    }
    hideZoomButton(0.0001f);
    setActive(ZoomButton, false);
    setActive(DragPanel, true);
    ActivePlane();
}

void GameInitialization::ActivePlane() {
    if (world().preferences().hasKey(isFirstTimeKey)) return;
    if (LevelManager::Instance == nullptr) {
        engine::log::error("The tutorial found no LevelManager to count the remaining targets");
        return;
    }
    switch (LevelManager::Instance->currentLevel.totalTargets) {
        case 3: setActive(firstPlane, true); return;
        case 2: setActive(secondPlane, true); return;
        case 1: setActive(thirdPlane, true); return;
        default: break;
    }
    setActive(DragPanel, false);
    // The tutorial took the fire control away at its start; whatever ended it, and whatever the
    // level holds, the player gets it back. (A crosshair-fire gun hides it again as its level starts.)
    showZoomButton();
    engine::log::debug("done");
    SaveGameStats();
}

void GameInitialization::SaveGameStats() {
    engine::Preferences& preferences = world().preferences();
    if (preferences.getInt(isFirstTimeKey, 0) == 1) return;
    preferences.setInt(isFirstTimeKey, 1);
    preferences.save();
}

void GameInitialization::enableSniperWithTouch() { invoke("EnableTheSniper", 1.0f); }

void GameInitialization::EnableTheSniper() {
    showZoomButton();
    if (zoomSystem && !zoomSystem->isZoomPressed) setActive(PressZoomText, true);
    isDragActive = false;
}

void GameInitialization::ReleaseTheZoomButton() { setActive(releaseText, true); }

void GameInitialization::DisableTheZoomButton() {
    setActive(releaseText, false);
    setActive(PressZoomText, false);
    hideZoomButton(0.1f);
}

void GameInitialization::EnableTheDragPanel() { invoke("CallDragPanelWithDelay", 1.0f); }

void GameInitialization::CallDragPanelWithDelay() {
    if (isDragActive) return;
    isDragActive = true;
    if (!tutorialEnded) setActive(DragPanel, true);
    setActive(releaseText, false);
    setActive(PressZoomText, false);
    hideZoomButton(0.1f);
}

void GameInitialization::showZoomButton() {
    if (!ZoomButton) return;
    engine::tween::killAll(&ZoomButton->transform());
    ZoomButton->setActive(true);
    engine::tween::scale(ZoomButton->transform(), kZoomButtonScale, 0.1f);
}

void GameInitialization::hideZoomButton(float seconds) {
    if (!ZoomButton) return;
    engine::tween::scale(ZoomButton->transform(), 0.0f, seconds);
}
