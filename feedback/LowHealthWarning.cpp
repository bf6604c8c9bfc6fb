/*
 * Watches a bar's fill each frame and, while it is low, blends the frame and label between their
 * own colours and the warning colour. onStart stores those own colours, onUpdate turns the fill
 * into a warning state and a pulse amount, and setPulse computes each blend from the stored
 * colours, so repeated pulses do not drift.
 */
#include "feedback/LowHealthWarning.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace {

engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void LowHealthWarning::reflect(engine::Reflector& r) {
    r.field("fill", fill);
    r.field("frame", frame);
    r.field("label", label);
    r.field("warningSound", warningSound);
    r.field("lowAt", lowAt);
    r.field("warningColor", warningColor);
    r.field("pulseSeconds", pulseSeconds);
    r.field("repeatSeconds", repeatSeconds);
}

void LowHealthWarning::onStart() {
    if (!frame) frame = get<engine::Image>();
    if (!fill) {
        engine::log::warning("WARNING: LowHealthWarning on " + object().path() +
                             " has no fill to watch; set its fill to the bar's fill image");
    }
    if (frame) frameColor_ = frame->color;
    if (label) labelColor_ = label->color;
}

void LowHealthWarning::onUpdate() {
    if (!fill) return;
    const float health = fill->fillAmount();
    // Zero is excluded, so an emptied bar takes the ending branch below.
    const bool low = health > 0.0f && health <= lowAt;
    const double now = engine::time::now();
    if (low && !warning_) {
        warning_ = true;
        startedAt_ = now;
        soundedAt_ = now;
        if (warningSound) warningSound->play();
    } else if (!low && warning_) {
        warning_ = false;
        // An amount of 0 puts the stored colours back; later frames return early and would leave
        // the last blend showing.
        setPulse(0.0f);
        return;
    }
    if (!warning_) return;
    if (repeatSeconds > 0.0f && now - soundedAt_ >= repeatSeconds) {
        soundedAt_ = now;
        if (warningSound) warningSound->play();
    }
    const float period = pulseSeconds > 0.0f ? pulseSeconds : 0.5f;
    // With a period of 0.5 s, 0.125 s into the warning gives phase 0.25 and amount 0.5; phase 0.5
    // gives amount 0, the own colours.
    const float phase = static_cast<float>(std::fmod(now - startedAt_, period) / period);
    // Starts at full warning colour, so the first frame of the warning already shows it.
    setPulse(0.5f + 0.5f * std::cos(phase * kTwoPi));
}

void LowHealthWarning::setPulse(float amount) {
    if (frame) frame->color = mix(frameColor_, warningColor, amount);
    if (label) label->color = mix(labelColor_, warningColor, amount);
}
