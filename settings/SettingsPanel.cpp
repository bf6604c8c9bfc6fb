/*
 * Moves values between the current PlayerSettings and a panel of sliders and switch labels.
 * Opening the panel copies the settings into the controls. A moved slider goes the other way: the
 * sliders are read into a copy of the settings, which changeSettings then makes current. A switch
 * edits such a copy too, then redraws the whole panel from the result, so the labels hold no state
 * of their own. References to controls may be empty; the helpers skip those, and a panel without
 * some of them still works.
 */
#include "settings/SettingsPanel.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "settings/PlayerSettings.h"
#include "settings/SliderValueText.h"

namespace {

const char* onOff(bool on) { return on ? "ON" : "OFF"; }

const char* qualityName(int quality) {
    static constexpr const char* kNames[] = {"LOW", "MEDIUM", "HIGH"};
    // A stored number out of range still gets a name: -1 reads LOW and 7 reads HIGH. kMaxQuality
    // must not pass 2, the last index of kNames.
    return kNames[std::clamp(quality, 0, PlayerSettings::kMaxQuality)];
}

// A cap of 0 stands for no cap; other numbers are shown as they are, so 60 reads "60".
std::string frameCapName(int cap) { return cap == 0 ? "UNLIMITED" : std::to_string(cap); }

// Set without notifying, so that filling in the panel does not count as the player moving a
// slider.
void showValue(engine::Ref<engine::Slider>& slider, float value) {
    if (slider) slider->setValueWithoutNotify(value);
}

// Without a slider the value keeps what the copied settings held, so a missing control never
// resets a setting.
void readValue(const engine::Ref<engine::Slider>& slider, float& value) {
    if (slider) value = slider->value();
}

void showText(engine::Ref<engine::Text>& text, const std::string& shown) {
    if (text) text->text = shown;
}

// Changes a copy of the current settings and makes it the current one.
void change(const std::function<void(PlayerSettings&)>& edit) {
    PlayerSettings next = currentSettings();
    edit(next);
    changeSettings(next);
}

void flip(bool& value) { value = !value; }

// Steps up and wraps after the highest: with kMaxQuality at 2, 0 gives 1, 1 gives 2, and 2 gives 3
// % 3 = 0.
int nextQuality(int quality) { return (quality + 1) % (PlayerSettings::kMaxQuality + 1); }

}  // namespace

void SettingsPanel::reflect(engine::Reflector& r) {
    r.field("musicVolume", musicVolume);
    r.field("effectsVolume", effectsVolume);
    r.field("sniperSensitivity", sniperSensitivity);
    r.field("rocketSensitivity", rocketSensitivity);
    r.field("machineGunSensitivity", machineGunSensitivity);
    r.field("scopeSensitivity", scopeSensitivity);
    r.field("renderScale", renderScale);
    r.field("vibrationText", vibrationText);
    r.field("invertXText", invertXText);
    r.field("invertYText", invertYText);
    r.field("particleDensityText", particleDensityText);
    r.field("difficultyText", difficultyText);
    r.field("seaDetailText", seaDetailText);
    r.field("frameCapText", frameCapText);
    r.field("vsyncText", vsyncText);
    r.field("showFrameRateText", showFrameRateText);
}

void SettingsPanel::methods(engine::Methods<SettingsPanel> m) {
    m.add("SlidersChanged", &SettingsPanel::SlidersChanged);
    m.add("ToggleVibration", &SettingsPanel::ToggleVibration);
    m.add("ToggleInvertX", &SettingsPanel::ToggleInvertX);
    m.add("ToggleInvertY", &SettingsPanel::ToggleInvertY);
    m.add("NextParticleDensity", &SettingsPanel::NextParticleDensity);
    m.add("NextSeaDetail", &SettingsPanel::NextSeaDetail);
    m.add("NextFrameCap", &SettingsPanel::NextFrameCap);
    m.add("ToggleVsync", &SettingsPanel::ToggleVsync);
    m.add("ToggleShowFrameRate", &SettingsPanel::ToggleShowFrameRate);
    m.add("NextDifficulty", &SettingsPanel::NextDifficulty);
}

void SettingsPanel::onEnable() { show(); }

// Calls change rather than edit: the sliders already stand where the player put them, so only the
// texts beside them need rewriting. Those texts read the sliders, not the settings, and can
// therefore be refreshed before the change is made.
void SettingsPanel::SlidersChanged() {
    showSliderValues();
    change([this](PlayerSettings& s) {
        readValue(musicVolume, s.musicVolume);
        readValue(effectsVolume, s.effectsVolume);
        readValue(sniperSensitivity, s.aimSensitivity[static_cast<size_t>(AimGunKind::SniperRifle)]);
        readValue(rocketSensitivity, s.aimSensitivity[static_cast<size_t>(AimGunKind::RocketLauncher)]);
        readValue(machineGunSensitivity, s.aimSensitivity[static_cast<size_t>(AimGunKind::MachineGun)]);
        readValue(scopeSensitivity, s.scopeSensitivity);
        readValue(renderScale, s.renderScale);
    });
}

void SettingsPanel::ToggleVibration() {
    edit([](PlayerSettings& s) { flip(s.vibration); });
}

void SettingsPanel::ToggleInvertX() {
    edit([](PlayerSettings& s) { flip(s.invertX); });
}

void SettingsPanel::ToggleInvertY() {
    edit([](PlayerSettings& s) { flip(s.invertY); });
}

void SettingsPanel::NextParticleDensity() {
    edit([](PlayerSettings& s) { s.particleDensity = nextQuality(s.particleDensity); });
}

void SettingsPanel::NextSeaDetail() {
    edit([](PlayerSettings& s) { s.seaDetail = nextQuality(s.seaDetail); });
}

void SettingsPanel::NextFrameCap() {
    edit([](PlayerSettings& s) {
        const auto& caps = PlayerSettings::kFrameCaps;
        // A cap that is not in the list, or is the last one, goes to the first entry. The test for
        // end comes before at + 1, which must not be formed from end.
        const auto at = std::find(caps.begin(), caps.end(), s.frameCap);
        s.frameCap = at == caps.end() || at + 1 == caps.end() ? caps.front() : *(at + 1);
    });
}

void SettingsPanel::ToggleVsync() {
    edit([](PlayerSettings& s) { flip(s.vsync); });
}

void SettingsPanel::NextDifficulty() {
    // EASY -> NORMAL -> HARD -> EASY; the mission in play keeps the difficulty it started with.
    edit([](PlayerSettings& s) {
        // Counts on the three difficulties being numbered 0 to 2: the last gives (2 + 1) % 3 = 0,
        // the first again.
        s.difficulty = static_cast<Difficulty>((static_cast<int>(s.difficulty) + 1) % 3);
    });
}

void SettingsPanel::ToggleShowFrameRate() {
    // The switch shows whether the counter is on, whatever turned it on: switching it off
    // hides it for this run too, switching it on saves it.
    const bool shown = currentSettings().showFrameRate || frameRateShownForRun();
    // Cleared before edit, because edit redraws the panel and the label reads this flag again.
    if (shown) showFrameRateForRun(false);
    // Set from shown instead of flipped: with the saved switch off and the counter on for this
    // run, a flip would save it as on, while !shown keeps it off.
    edit([shown](PlayerSettings& s) { s.showFrameRate = !shown; });
}

// The change comes first, since show reads the settings back from currentSettings.
void SettingsPanel::edit(const std::function<void(PlayerSettings&)>& apply) {
    change(apply);
    show();
}

void SettingsPanel::show() {
    const PlayerSettings& s = currentSettings();
    showValue(musicVolume, s.musicVolume);
    showValue(effectsVolume, s.effectsVolume);
    showValue(sniperSensitivity, s.aimSensitivity[static_cast<size_t>(AimGunKind::SniperRifle)]);
    showValue(rocketSensitivity, s.aimSensitivity[static_cast<size_t>(AimGunKind::RocketLauncher)]);
    showValue(machineGunSensitivity, s.aimSensitivity[static_cast<size_t>(AimGunKind::MachineGun)]);
    showValue(scopeSensitivity, s.scopeSensitivity);
    showValue(renderScale, s.renderScale);
    showText(vibrationText, onOff(s.vibration));
    showText(invertXText, onOff(s.invertX));
    showText(invertYText, onOff(s.invertY));
    showText(particleDensityText, qualityName(s.particleDensity));
    showText(difficultyText, NameOf(s.difficulty));
    showText(seaDetailText, qualityName(s.seaDetail));
    showText(frameCapText, frameCapName(s.frameCap));
    showText(vsyncText, onOff(s.vsync));
    showText(showFrameRateText, onOff(s.showFrameRate || frameRateShownForRun()));
    // Comes after the sliders are set: each text is made from its slider's value, and a silent set
    // does not announce the new one.
    showSliderValues();
}

void SettingsPanel::showSliderValues() {
    for (SliderValueText* value : object().getAllInChildren<SliderValueText>(true)) value->Refresh();
}
