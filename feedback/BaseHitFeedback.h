#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Image.h"

// What the player feels when the fleet or one of its platforms is hit: a red flash round the
// edges of the view, a short shake of the drawn view (the aim does not move) and a pulse of
// the bar that lost health. It sits on the flash image over the whole canvas and is published
// as instance; every effect runs on game time and a new hit starts it again.
class BaseHitFeedback : public engine::Component {
public:
    inline static BaseHitFeedback* instance = nullptr;

    // The red edge image (an "edges" Image over the whole canvas); this object's when unset.
    engine::Ref<engine::Image> flash;
    float flashAlpha = 0.65f;
    float flashSeconds = 0.5f;
    // The largest turn of the drawn view, degrees, and how long it shakes.
    float shakeDegrees = 1.4f;
    float shakeSeconds = 0.35f;
    // How long a bar pulses and the colour it pulses toward.
    float pulseSeconds = 0.6f;
    engine::Color pulseColor{1.0f, 1.0f, 1.0f, 1.0f};

    void reflect(engine::Reflector& r) override;
    // Publishes instance and hides the flash.
    void onCreate() override;
    // Fades the flash out and moves the pulsing bars on.
    void onUpdate() override;
    // Withdraws instance.
    void onDestroy() override;

    // The flash and the shake of one hit.
    void ShowHit();
    // Makes a bar pulse (a bar already pulsing starts again from its own colour).
    void PulseBar(engine::Image& bar);

private:
    struct Pulse {
        engine::Ref<engine::Image> bar;
        engine::Color restColor;
        float left = 0.0f;
    };
    void setFlashAlpha(float alpha);

    float flashLeft_ = 0.0f;
    // A few bars at once is all a hit can touch: the player's and a base's.
    std::array<Pulse, 4> pulses_{};

    inline static engine::StaticReset reset_{[] { instance = nullptr; }};
};

// The fleet or a platform of the player was hit: flash and shake, when the scene has the effect.
void ReportBaseHit();
// A bar of the player's lost health: it pulses, when the scene has the effect.
void ReportBarDrop(engine::Image* bar);
