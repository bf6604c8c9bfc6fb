#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Slider.h"

// How a slider's value reads: a share of the whole ("80%") or a multiplier ("1.5x").
enum class SliderValueFormat : uint8_t { Percent, Times };
std::span<const engine::EnumName> enumNames(SliderValueFormat);

// The value of a settings slider written beside it, on the Text of this object: when it comes
// on, and whenever the settings panel shows or reads its sliders (the panel works while the
// world is paused, when no every-frame step runs).
class SliderValueText : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    SliderValueFormat format = SliderValueFormat::Percent;

    void reflect(engine::Reflector& r) override;
    void onEnable() override;

    // Writes the slider's value.
    void Refresh();

    // The words for a value: 0.8 reads "80%" as a share, "0.8x" as a multiplier.
    static std::string Describe(float value, SliderValueFormat format);
};
