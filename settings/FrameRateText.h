#pragma once

#include "engine/core/Component.h"

// The frame-rate counter on a Text in a corner of the screen: "60 FPS", averaged over half a
// second of real time, while the show-frame-rate setting (or --show-fps for one run) is on;
// an empty text otherwise, and in runs whose clocks the host drives (headless, screenshots).
class FrameRateText : public engine::Component {
public:
    // Updates the shown rate.
    void onUpdate() override;

    // Seconds of real time each shown rate is averaged over.
    static constexpr double kAverageSeconds = 0.5;

private:
    double since_ = 0.0;
    int frames_ = 0;
    bool shown_ = false;
};
