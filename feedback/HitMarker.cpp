/*
 * Shows a hit on the crosshair and counts it. ReportPlayerHit adds the hit to the mission tally
 * and then passes it to ShowHit, which sets the mark's size, colour and remaining time. From there
 * onUpdate counts the mark and the kill line down separately, redraws the mark through showMark
 * and hides each when its time runs out.
 */
#include "feedback/HitMarker.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "feedback/MissionStats.h"

namespace {

// How much bigger the mark starts than it settles.
constexpr float kPopScale = 1.35f;

}  // namespace

void HitMarker::reflect(engine::Reflector& r) {
    r.field("mark", mark);
    r.field("killText", killText);
    r.field("killSound", killSound);
    r.field("hitColor", hitColor);
    r.field("killColor", killColor);
    r.field("hitSize", hitSize);
    r.field("killSize", killSize);
    r.field("hitSeconds", hitSeconds);
    r.field("killSeconds", killSeconds);
    r.field("killTextSeconds", killTextSeconds);
}

void HitMarker::onCreate() {
    instance = this;
    if (mark) mark->object().setActive(false);
    if (killText) killText->object().setActive(false);
}

void HitMarker::onDestroy() {
    if (instance == this) instance = nullptr;
}

void HitMarker::ShowHit(bool kill, int targetsLeft) {
    // The floor of 0.01 s keeps the division in onUpdate from dividing by zero when a duration is
    // set to 0.
    markSeconds_ = std::max(kill ? killSeconds : hitSeconds, 0.01f);
    // A plain hit right after a kill keeps the kill's mark.
    if (kill || markLeft_ <= 0.0f || markColor_ != killColor) {
        markLeft_ = markSeconds_;
        markSize_ = kill ? killSize : hitSize;
        markColor_ = kill ? killColor : hitColor;
    }
    showMark(0.0f);
    // A plain hit ends here, so a kill line already on screen keeps its text and its remaining
    // time.
    if (!kill) return;
    if (killSound) killSound->play();
    if (!killText) return;
    killText->text = TargetsLeftText(targetsLeft);
    textLeft_ = killTextSeconds;
    killText->object().setActive(true);
}

std::string HitMarker::TargetsLeftText(int targetsLeft) {
    if (targetsLeft <= 0) return "ALL TARGETS DOWN";
    return std::to_string(targetsLeft) + " LEFT";
}

void HitMarker::onUpdate() {
    const float dt = engine::time::deltaTime();
    if (markLeft_ > 0.0f) {
        markLeft_ -= dt;
        if (markLeft_ <= 0.0f) {
            if (mark) mark->object().setActive(false);
        } else {
            // Progress runs from 0 to 1: a kill mark of 0.45 s with 0.225 s left is at 0.5.
            showMark(1.0f - markLeft_ / markSeconds_);
        }
    }
    if (textLeft_ > 0.0f) {
        textLeft_ -= dt;
        if (textLeft_ <= 0.0f && killText) killText->object().setActive(false);
    }
}

void HitMarker::showMark(float progress) {
    if (!mark) return;
    const float t = std::clamp(progress, 0.0f, 1.0f);
    engine::Color colour = markColor_;
    // Full strength for the first half, then out.
    colour.a *= std::min(1.0f, 2.0f * (1.0f - t));
    mark->color = colour;
    if (auto* rect = mark->object().get<engine::RectTransform>()) {
        // The shrink takes the first third of the time: the factor is 1.35 at t = 0, 1.175 at t =
        // 1/6 and 1 from t = 1/3 on. A mark of size 64 thus starts at 86.4.
        const float pop = kPopScale + (1.0f - kPopScale) * std::min(1.0f, t * 3.0f);
        rect->setSizeDelta(glm::vec2(markSize_ * pop));
    }
    mark->object().setActive(true);
}

void ReportPlayerHit(bool kill, int targetsLeft) {
    // Counted before the instance check, so the tally is right even with no HitMarker on screen.
    MissionStats::CountHit(kill);
    if (HitMarker::instance != nullptr) HitMarker::instance->ShowHit(kill, targetsLeft);
}
