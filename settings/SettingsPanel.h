#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The settings panel, opened from home and from the pause panel. Its sliders and switches show
// the current settings when it opens; every change is saved and applied at once.
struct PlayerSettings;

class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::Slider> musicVolume;
    engine::Ref<engine::Slider> effectsVolume;
    engine::Ref<engine::Slider> sniperSensitivity;
    engine::Ref<engine::Slider> rocketSensitivity;
    engine::Ref<engine::Slider> machineGunSensitivity;
    engine::Ref<engine::Slider> scopeSensitivity;
    engine::Ref<engine::Slider> renderScale;
    // The labels of the switches: "ON"/"OFF", "LOW"/"MEDIUM"/"HIGH", "30"/"60"/"120"/"UNLIMITED".
    engine::Ref<engine::Text> vibrationText;
    engine::Ref<engine::Text> invertXText;
    engine::Ref<engine::Text> invertYText;
    engine::Ref<engine::Text> particleDensityText;
    engine::Ref<engine::Text> seaDetailText;
    engine::Ref<engine::Text> frameCapText;
    engine::Ref<engine::Text> vsyncText;
    engine::Ref<engine::Text> showFrameRateText;
    // "EASY", "NORMAL" or "HARD": from the next mission on.
    engine::Ref<engine::Text> difficultyText;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<SettingsPanel> m);

    // Shows the current settings.
    void onEnable() override;

    // A slider moved: reads them all into the settings.
    void SlidersChanged();
    void ToggleVibration();
    void ToggleInvertX();
    void ToggleInvertY();
    void NextParticleDensity();
    void NextSeaDetail();
    void NextFrameCap();
    void ToggleVsync();
    void ToggleShowFrameRate();
    void NextDifficulty();

private:
    // Changes the settings and shows the change on the switches.
    void edit(const std::function<void(PlayerSettings&)>& apply);
    void show();
    // The values written beside the sliders.
    void showSliderValues();
};
