/*
 * Turns a slider's value into a short text on the same object's label, when the component is
 * enabled and whenever Refresh is called.
 */
#include "settings/SliderValueText.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

std::span<const engine::EnumName> enumNames(SliderValueFormat) {
    static constexpr engine::EnumName kNames[] = {
        {"Percent", static_cast<int>(SliderValueFormat::Percent)},
        {"Times", static_cast<int>(SliderValueFormat::Times)},
    };
    return kNames;
}

void SliderValueText::reflect(engine::Reflector& r) {
    r.field("slider", slider);
    r.field("format", format);
}

void SliderValueText::onEnable() { Refresh(); }

void SliderValueText::Refresh() {
    auto* label = get<engine::Text>();
    // With no label or no slider the text stays as it was.
    if (label == nullptr || !slider) return;
    label->text = Describe(slider->value(), format);
}

std::string SliderValueText::Describe(float value, SliderValueFormat format) {
    // Infinity and NaN have no whole number for lround to return.
    if (!std::isfinite(value)) return "-";
    char text[32];
    if (format == SliderValueFormat::Percent) {
        // Rounds to the nearest whole percent: 0.666 reads "67%".
        std::snprintf(text, sizeof text, "%ld%%", std::lround(value * 100.0f));
    } else {
        std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(value));
    }
    return text;
}
