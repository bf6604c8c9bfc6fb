#pragma once

#include "engine/render/RenderQuality.h"

struct PlayerSettings;

namespace app {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

// The quality the window draws at: the player's render scale and sea detail, under a level
// that starts at medium on a software OpenGL renderer (no graphics driver: a virtual machine,
// a CI runner) and steps down when the frames of a few seconds took longer than their time
// on average. The level never rises by itself, so the picture does not swing back and forth.
class QualityChooser {
public:
    explicit QualityChooser(bool softwareRenderer);

    // Notes one frame: how long it took on the real clock and how long it may take, in seconds.
    void noteFrame(double frameSeconds, double aimedSeconds);
    QualityLevel level() const { return level_; }
    // What the renderer should draw this frame: the settings, lowered to the level.
    engine::render::RenderQuality quality(const PlayerSettings& settings) const;

    // Seconds of real time over which frames are judged.
    static constexpr double kJudgedSeconds = 3.0;
    // Frames are slow when on average they take this many times as long as they may.
    static constexpr double kLateFactor = 1.2;
    // Seconds; a longer frame is a stall, not the game's pace.
    static constexpr double kStallSeconds = 0.25;

private:
    QualityLevel level_;
    double judged_ = 0.0;
    int frames_ = 0;
};

// "high", "medium" or "low".
const char* qualityName(QualityLevel level);

}  // namespace app
