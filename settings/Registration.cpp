#include "settings/Registration.h"

#include "settings/DevicePrompt.h"
#include "settings/FrameRateText.h"
#include "settings/SettingsPanel.h"
#include "settings/SliderValueText.h"

void registerSettingsComponents(engine::ComponentRegistry& registry) {
    // The settings panel is used from the pause panel, while the world stands still.
    registry.add<SettingsPanel>("SettingsPanel").runsWhilePaused = true;
    registry.add<FrameRateText>("FrameRateText");
    registry.add<SliderValueText>("SliderValueText");
    registry.add<DevicePrompt>("DevicePrompt").runsWhilePaused = true;
}
