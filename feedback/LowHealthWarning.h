#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The warning of a bar that loses the mission when it empties: while its fill is at or below
// `lowAt` (and above zero) the bar's frame and its label pulse toward the warning colour, and
// the warning sound plays as the fill first falls that low and again every `repeatSeconds` while
// it stays there. A fill that climbs back (a revive) ends the warning; an empty one (the
// mission is lost) ends it too, since the loss says the rest.
class LowHealthWarning : public engine::Component {
public:
    // The fill that shows the health.
    engine::Ref<engine::Image> fill;
    // The bar's frame and its label, which pulse; the frame is this object's Image when unset.
    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::AudioSource> warningSound;
    // Fill at or below which the warning runs.
    float lowAt = 0.3f;
    engine::Color warningColor{1.0f, 0.12f, 0.08f, 1.0f};
    // One pulse, seconds of game time; and how often the sound repeats while the fill stays low.
    float pulseSeconds = 0.5f;
    float repeatSeconds = 5.0f;

    void reflect(engine::Reflector& r) override;
    // Takes the frame's and the label's own colours.
    void onStart() override;
    // Starts, runs or ends the warning by the fill.
    void onUpdate() override;

    // The warning is running.
    bool isWarning() const { return warning_; }

private:
    void setPulse(float amount);

    bool warning_ = false;
    double startedAt_ = 0.0;
    double soundedAt_ = 0.0;
    engine::Color frameColor_;
    engine::Color labelColor_;
};
