#include "settings/FrameRateText.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "settings/PlayerSettings.h"

void FrameRateText::onUpdate() {
    engine::Text* text = object().get<engine::Text>();
    if (text == nullptr) return;
    // On a clock the host drives itself every frame lasts exactly as long as the host says, so a
    // counter would always read the same; it shows only where frames take real time.
    const bool wanted =
        (currentSettings().showFrameRate || frameRateShownForRun()) && !world().clock().virtualFrames;
    if (!wanted) {
        if (shown_) text->text.clear();
        shown_ = false;
        return;
    }
    const double now = engine::time::realtime();
    ++frames_;
    if (!shown_) {
        since_ = now;
        frames_ = 0;
        shown_ = true;
        text->text = "-- FPS";
        return;
    }
    if (now - since_ < kAverageSeconds) return;
    const long rate = std::lround(frames_ / (now - since_));
    text->text = std::to_string(rate) + " FPS";
    since_ = now;
    frames_ = 0;
}
