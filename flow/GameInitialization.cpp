#include "flow/GameInitialization.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "feedback/MissionStats.h"
#include "flow/LevelManager.h"
#include "weapons/ZoomSystem.h"

namespace {

// Skips an empty reference, so scene data may leave an object out.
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
    // Clears the pointer only if it is still this tutorial's, so one that published itself later
    // stays reachable.
    if (instance == this) instance = nullptr;
}

void GameInitialization::onStart() {
    // The key's presence decides here, not its value.
    if (world().preferences().hasKey(isFirstTimeKey)) {
        for (const auto& replacement : secondTimeData) setActive(replacement, true);
        // The scope's and the aircraft's tutorial hooks only run while this object is on.
        object().setActive(false);
        return;
    }
    // A nearly instant shrink to zero, so that the first showing grows the control from nothing.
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

void GameInitialization::enableSniperWithTouch() {
    // Scene controls call this on later runs too, where the tutorial has switched itself off.
    if (!object().activeInHierarchy()) return;
    invoke("EnableTheSniper", 1.0f);
}

void GameInitialization::EnableTheSniper() {
    showZoomButton();
    if (zoomSystem && !zoomSystem->isZoomPressed) setActive(PressZoomText, true);
    // The player has aimed: the drag hint gives way to the fire control and its press hint.
    setActive(DragPanel, false);
    isDragActive = false;
    shotsWhenShown_ = MissionStats::Shots();
}

void GameInitialization::ReleaseTheZoomButton() { setActive(releaseText, true); }

void GameInitialization::DisableTheZoomButton() {
    if (!object().activeInHierarchy() || !zoomButtonMayGo()) return;
    setActive(releaseText, false);
    setActive(PressZoomText, false);
    hideZoomButton(0.1f);
    // Every gun's shot brings the drag hint back, not only the scope's closing.
    EnableTheDragPanel();
}

void GameInitialization::EnableTheDragPanel() { invoke("CallDragPanelWithDelay", 1.0f); }

void GameInitialization::CallDragPanelWithDelay() {
    if (isDragActive) return;
    // A scope closed by a cancel, or a call left over from before the last aim, must not take
    // the fire control from a player who has not fired yet or who is holding it.
    if (!zoomButtonMayGo()) return;
    isDragActive = true;
    if (!tutorialEnded) setActive(DragPanel, true);
    setActive(releaseText, false);
    setActive(PressZoomText, false);
    hideZoomButton(0.1f);
}

void GameInitialization::showZoomButton() {
    if (!ZoomButton) return;
    // Stops a hide still in progress first; its tween would otherwise keep pulling the scale to
    // zero against this one.
    engine::tween::killAll(&ZoomButton->transform());
    ZoomButton->setActive(true);
    engine::tween::scale(ZoomButton->transform(), kZoomButtonScale, 0.1f);
}

bool GameInitialization::zoomButtonMayGo() const {
    if (zoomSystem && (zoomSystem->isPointerDown || zoomSystem->isZoomPressed)) return false;
    return MissionStats::Shots() > shotsWhenShown_;
}

void GameInitialization::hideZoomButton(float seconds) {
    if (!ZoomButton) return;
    // Only the scale changes: the object stays active, and onStart is the one place that also
    // switches it off.
    engine::tween::scale(ZoomButton->transform(), 0.0f, seconds);
}
