/*
 * Keeps a quality level that drops one step when frames run late on average, and caps the player's
 * settings to it. noteFrame gathers frame times and may lower level_; quality only reads level_,
 * so a drop shows from its next call on.
 */
#include "app/desktop/QualityChooser.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "settings/PlayerSettings.h"

namespace app {
namespace {

// The render scale and sea detail each level allows at most.
constexpr float kMediumScale = 0.75f;
constexpr float kLowScale = 0.5f;
constexpr int kMediumSea = 1;
constexpr int kLowSea = 0;

}  // namespace

QualityChooser::QualityChooser(bool softwareRenderer)
    : level_(softwareRenderer ? QualityLevel::Medium : QualityLevel::High) {
    if (softwareRenderer)
        engine::log::info(
            "Software OpenGL renderer: drawing at medium quality (no multisampling, the scene at 3/4 size)");
}

void QualityChooser::noteFrame(double frameSeconds, double aimedSeconds) {
    // A frame as long as a stall (a scene loading, the window dragged) says nothing of the
    // game's pace, and is left out.
    if (!(frameSeconds > 0.0) || !(aimedSeconds > 0.0) || frameSeconds > kStallSeconds) return;
    judged_ += frameSeconds;
    ++frames_;
    if (judged_ < kJudgedSeconds) return;
    // At 60 frames a second the limit is 16.7 ms * 1.2 = 20 ms: 120 frames of 25 ms fill the 3
    // seconds and count as slow. The whole stretch is judged by the aimed time of its last frame.
    const bool slow = judged_ / frames_ > aimedSeconds * kLateFactor;
    // Cleared before the return below, so each stretch is judged alone and a new level gets its
    // own 3 seconds.
    judged_ = 0.0;
    frames_ = 0;
    if (!slow || level_ == QualityLevel::Low) return;
    // Relies on the levels being numbered without gaps; the check for Low above keeps this from
    // reaching -1.
    level_ = static_cast<QualityLevel>(static_cast<int>(level_) - 1);
    engine::log::info(std::string("Frames keep missing their time; drawing at ") + qualityName(level_) +
                      " quality from now on");
}

engine::render::RenderQuality QualityChooser::quality(const PlayerSettings& settings) const {
    engine::render::RenderQuality q{settings.renderScale, settings.seaDetail};
    if (level_ == QualityLevel::Medium) {
        // The smaller value wins, so a level does not raise a setting: a scale of 0.6 stays 0.6
        // here and becomes 0.5 at Low.
        q.sceneScale = std::min(q.sceneScale, kMediumScale);
        q.seaDetail = std::min(q.seaDetail, kMediumSea);
    } else if (level_ == QualityLevel::Low) {
        q.sceneScale = std::min(q.sceneScale, kLowScale);
        q.seaDetail = std::min(q.seaDetail, kLowSea);
    }
    return q;
}

const char* qualityName(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low: return "low";
        case QualityLevel::Medium: return "medium";
        case QualityLevel::High: return "high";
    }
    return "high";
}

}  // namespace app
