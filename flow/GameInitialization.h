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
// The drag hint and the fire control take turns: aiming (a drag, or the arrow keys, WASD or the
// stick) brings the fire control in and the drag hint gives way to it; the shot brings the drag
// hint back. A shown fire control stays until a shot has been made, and never goes away while
// it is held.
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
    // Brings the zoom control in after 1 s of game time (the tutorial's aim controls call it).
    void enableSniperWithTouch();
    // Shows the zoom control with its press hint.
    void EnableTheSniper();
    // Shows the release hint once the scope has zoomed in.
    void ReleaseTheZoomButton();
    // Hides both hints and the zoom control and brings the drag hint back a second later, once
    // a shot has been made since the control was shown and unless it is held. No control of
    // the scene calls it: the scope's shot hands back to the drag hint itself, and the guns
    // that fire on release keep their control.
    void DisableTheZoomButton();
    // Brings the drag hint back after 1 s of game time.
    void EnableTheDragPanel();
    // Shows the drag hint (once between two showings of the zoom control) and hides the zoom
    // control, once a shot has been made since it was shown and unless it is held.
    void CallDragPanelWithDelay();

private:
    void showZoomButton();
    void hideZoomButton(float seconds);
    // The fire control may go: a shot has been made since it came in and nothing holds it.
    bool zoomButtonMayGo() const;

    // The player's shot count when the fire control last came in.
    int shotsWhenShown_ = 0;

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};
