#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

class ZoomSystem;

// The first-run tutorial: teaches dragging to aim and pressing and releasing the zoom control
// on three aircraft shown one at a time. On every later run it switches on the objects that
// replace it and switches itself off.
class GameInitialization : public engine::Component {
public:
    // The scene's tutorial, published at its creation step.
    inline static GameInitialization* instance = nullptr;
    // Preference key that holds 1 once the tutorial is over.
    static constexpr const char* isFirstTimeKey = "IsFirstTime";

    // The three tutorial aircraft.
    engine::Ref<engine::SceneObject> firstPlane;
    engine::Ref<engine::SceneObject> secondPlane;
    engine::Ref<engine::SceneObject> thirdPlane;
    // The release hint and the press hint.
    engine::Ref<engine::SceneObject> releaseText;
    engine::Ref<engine::SceneObject> PressZoomText;
    // The zoom control.
    engine::Ref<engine::SceneObject> ZoomButton;
    // The drag-to-aim hint.
    engine::Ref<engine::SceneObject> DragPanel;
    // Switched on in every run after the first.
    std::vector<engine::Ref<engine::SceneObject>> secondTimeData;
    // Set when the tutorial's last target falls.
    bool tutorialEnded = false;
    // The fire control whose press hides the press hint.
    engine::Ref<ZoomSystem> zoomSystem;
    // The drag hint has been brought back since the zoom control was last shown.
    bool isDragActive = false;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<GameInitialization> m);

    // Publishes instance.
    void onCreate() override;
    // Starts the tutorial on the first run; switches on its replacement on later runs.
    void onStart() override;
    void onDestroy() override;

    // Shows the tutorial aircraft for the remaining target count, or ends the tutorial.
    void ActivePlane();
    // Stores (and flushes at once) that the tutorial is over.
    void SaveGameStats();
    // Brings the zoom control in after 1 s of game time.
    void enableSniperWithTouch();
    // Shows the zoom control with its press hint.
    void EnableTheSniper();
    // Shows the release hint once the scope has zoomed in.
    void ReleaseTheZoomButton();
    // Hides both hints and the zoom control.
    void DisableTheZoomButton();
    // Brings the drag hint back after 1 s of game time.
    void EnableTheDragPanel();
    // Shows the drag hint (once between two showings of the zoom control) and hides the zoom control.
    void CallDragPanelWithDelay();

private:
    void showZoomButton();
    void hideZoomButton(float seconds);

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};
