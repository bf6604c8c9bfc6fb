/*
 * Runs the screen flash, the camera shake and the bar pulses that answer a hit. The free functions
 * at the end forward to the published instance and do nothing without one. ShowHit and PulseBar
 * only set countdowns and starting colours; onUpdate runs the countdowns down and writes the faded
 * colours each frame.
 */
#include "feedback/BaseHitFeedback.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Camera.h"

namespace {

engine::Color mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void BaseHitFeedback::reflect(engine::Reflector& r) {
    r.field("flash", flash);
    r.field("flashAlpha", flashAlpha);
    r.field("flashSeconds", flashSeconds);
    r.field("shakeDegrees", shakeDegrees);
    r.field("shakeSeconds", shakeSeconds);
    r.field("pulseSeconds", pulseSeconds);
    r.field("pulseColor", pulseColor);
}

void BaseHitFeedback::onCreate() {
    instance = this;
    if (!flash) flash = get<engine::Image>();
    if (!flash) {
        engine::log::warning("WARNING: BaseHitFeedback on " + object().path() +
                             " has no flash image; add an \"edges\" Image to it");
    }
    setFlashAlpha(0.0f);
}

void BaseHitFeedback::onDestroy() {
    // A newer component may have published itself since, and must stay published.
    if (instance == this) instance = nullptr;
}

void BaseHitFeedback::ShowHit() {
    // The floor of 0.01 s gives even a zero setting a short flash and keeps the division in
    // onUpdate away from zero.
    flashLeft_ = std::max(flashSeconds, 0.01f);
    setFlashAlpha(flashAlpha);
    if (engine::Camera* camera = engine::Camera::main()) camera->shake(shakeDegrees, shakeSeconds);
}

void BaseHitFeedback::PulseBar(engine::Image& bar) {
    Pulse* slot = nullptr;
    for (Pulse& pulse : pulses_) {
        // The search goes on past a free slot, because this bar may be pulsing in a later one; two
        // slots would both write its colour, and the second would take a pulsing colour as the one
        // to return to.
        if (pulse.left > 0.0f && pulse.bar.get() == &bar) {
            slot = &pulse;
            break;
        }
        if (slot == nullptr && pulse.left <= 0.0f) slot = &pulse;
    }
    if (slot == nullptr) slot = &pulses_.front();
    // A bar already pulsing keeps the colour it had before its first pulse.
    if (slot->left <= 0.0f || slot->bar.get() != &bar) slot->restColor = bar.color;
    slot->bar = &bar;
    slot->left = std::max(pulseSeconds, 0.01f);
    bar.color = pulseColor;
}

void BaseHitFeedback::onUpdate() {
    const float dt = engine::time::deltaTime();
    if (flashLeft_ > 0.0f) {
        flashLeft_ = std::max(0.0f, flashLeft_ - dt);
        const float t = flashLeft_ / std::max(flashSeconds, 0.01f);
        // Squaring makes the fade quick at first and slow at the end: halfway through, an alpha of
        // 0.65 is already down to about 0.16.
        setFlashAlpha(flashAlpha * t * t);
    }
    for (Pulse& pulse : pulses_) {
        if (pulse.left <= 0.0f) continue;
        pulse.left = std::max(0.0f, pulse.left - dt);
        // The bar can go away during its pulse; its slot is then freed at once.
        if (!pulse.bar) {
            pulse.left = 0.0f;
            continue;
        }
        const float t = pulse.left / std::max(pulseSeconds, 0.01f);
        // Two beats toward the pulse colour, fading out.
        const float beat = t * (0.5f + 0.5f * std::cos((1.0f - t) * 4.0f * 3.14159265f));
        // The beat is 1 at the start, 0 a quarter of the way in, 0.5 at the middle, 0 at three
        // quarters and 0 at the end, so the last write puts back restColor.
        pulse.bar->color = mix(pulse.restColor, pulseColor, beat);
    }
}

void BaseHitFeedback::setFlashAlpha(float alpha) {
    if (!flash) return;
    flash->color.a = alpha;
}

void ReportBaseHit() {
    if (BaseHitFeedback::instance != nullptr) BaseHitFeedback::instance->ShowHit();
}

void ReportBarDrop(engine::Image* bar) {
    if (bar != nullptr && BaseHitFeedback::instance != nullptr) BaseHitFeedback::instance->PulseBar(*bar);
}
