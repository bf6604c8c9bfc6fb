/*
 * Carries the player's settings between the preferences, one copy held for the run, and the
 * engine's mixer, haptics and particles. The first call of currentSettings loads that copy through
 * SettingsReader, which gives a usable value for each key, and applies it. changeSettings replaces
 * the copy, writes and commits it to the preferences, then applies it again. A static reset drops
 * the copy, so the next use loads afresh.
 */
#include "settings/PlayerSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Haptics.h"
#include "engine/media/ParticleSystem.h"

namespace {

// These texts are the saved format: after a renaming, the player's old value is no longer found
// and the default applies.
constexpr std::string_view kMusicVolume = "settings.musicVolume";
constexpr std::string_view kEffectsVolume = "settings.effectsVolume";
constexpr std::string_view kVibration = "settings.vibration";
// Indexed by AimGunKind and in step with aimSensitivity, so the three orders must change together.
constexpr std::array<std::string_view, 3> kAimSensitivity{"settings.aimSensitivity.sniperRifle",
                                                          "settings.aimSensitivity.rocketLauncher",
                                                          "settings.aimSensitivity.machineGun"};
constexpr std::string_view kScopeSensitivity = "settings.scopeSensitivity";
constexpr std::string_view kInvertX = "settings.invertX";
constexpr std::string_view kInvertY = "settings.invertY";
constexpr std::string_view kRenderScale = "settings.renderScale";
constexpr std::string_view kParticleDensity = "settings.particleDensity";
constexpr std::string_view kSeaDetail = "settings.seaDetail";
constexpr std::string_view kFrameCap = "settings.frameCap";
constexpr std::string_view kVsync = "settings.vsync";
constexpr std::string_view kShowFrameRate = "settings.showFrameRate";
constexpr std::string_view kDifficulty = "settings.difficulty";

// Reads saved settings, mending what it must with one warning per key.
class SettingsReader {
public:
    explicit SettingsReader(const engine::Preferences& prefs) : prefs_(prefs) {}

    float number(std::string_view key, float fallback, float lowest, float highest) const {
        if (!prefs_.hasKey(key)) return fallback;
        // A key of another type returns whatever default it is given, so the two reads yield NaN
        // and then 0. A NaN that was really saved comes back both times and goes on to the reset.
        const float saved = prefs_.getFloat(key, std::numeric_limits<float>::quiet_NaN());
        // A value of the wrong kind reads as each default: the preferences have warned about it.
        if (std::isnan(saved) && prefs_.getFloat(key, 0.0f) == 0.0f) return fallback;
        // Has to precede the clamp, which cannot mend NaN and would turn infinity into the highest
        // value.
        if (!std::isfinite(saved)) return reset(key, fallback, std::to_string(fallback));
        const float clamped = std::clamp(saved, lowest, highest);
        // A sensitivity saved as 5 is returned as 3. The saved value itself stays until the
        // settings are next written.
        if (clamped != saved)
            engine::log::warning("Setting " + std::string(key) + " was " + std::to_string(saved) +
                                 ", out of " + std::to_string(lowest) + " .. " + std::to_string(highest) +
                                 "; using " + std::to_string(clamped));
        return clamped;
    }

    int whole(std::string_view key, int fallback, int lowest, int highest) const {
        const std::optional<int> saved = savedInt(key);
        if (!saved) return fallback;
        const int clamped = std::clamp(*saved, lowest, highest);
        if (clamped != *saved)
            engine::log::warning("Setting " + std::string(key) + " was " + std::to_string(*saved) +
                                 ", out of " + std::to_string(lowest) + " .. " + std::to_string(highest) +
                                 "; using " + std::to_string(clamped));
        return clamped;
    }

    bool flag(std::string_view key, bool fallback) const {
        const std::optional<int> saved = savedInt(key);
        if (!saved) return fallback;
        // Another number is not taken as "on": a saved 2 gives the default.
        if (*saved == 0 || *saved == 1) return *saved == 1;
        return reset(key, fallback, fallback ? "on" : "off");
    }

    int frameCap(std::string_view key, int fallback) const {
        const std::optional<int> saved = savedInt(key);
        if (!saved) return fallback;
        // Needs an exact match, because clamping has no sense here: 0 stands for unlimited, and 45
        // lies between two caps. A saved 45 gives the fallback.
        if (std::find(PlayerSettings::kFrameCaps.begin(), PlayerSettings::kFrameCaps.end(), *saved) !=
            PlayerSettings::kFrameCaps.end())
            return *saved;
        return reset(key, fallback, std::to_string(fallback));
    }

private:
    // The saved whole number, or nothing when the key is missing or was reset.
    std::optional<int> savedInt(std::string_view key) const {
        if (!prefs_.hasKey(key)) return std::nullopt;
        // A key of another type reads as the default both times, whatever the default is; the
        // preferences have warned about it.
        const int first = prefs_.getInt(key, std::numeric_limits<int>::min());
        const int second = prefs_.getInt(key, std::numeric_limits<int>::max());
        // Two different defaults are needed because one could equal a saved number: a real
        // smallest int returns the same from both reads and is kept.
        if (first != second) return std::nullopt;
        return first;
    }

    // The default's wording is passed in because a switch is reported as "on" or "off", not as a
    // number. Nothing is written back.
    template <class T>
    T reset(std::string_view key, T fallback, const std::string& shown) const {
        engine::log::warning("Setting " + std::string(key) +
                             " holds a value of the wrong kind; using its default " + shown);
        return fallback;
    }

    // Borrowed, so a reader must not outlive the preferences; load keeps its reader only for the
    // length of the call.
    const engine::Preferences& prefs_;
};

struct RunSettings {
    // Empty means not loaded yet, which is what makes currentSettings read the preferences.
    std::optional<PlayerSettings> settings;
    bool frameRateShown = false;
};
RunSettings run;
engine::StaticReset resetRun([] { run = {}; });

}  // namespace

PlayerSettings PlayerSettings::load(const engine::Preferences& prefs) {
    const SettingsReader read(prefs);
    // Starts from the members' initial values, so each field is its own fallback and the defaults
    // are stated once, in the struct.
    PlayerSettings s;
    s.musicVolume = read.number(kMusicVolume, s.musicVolume, 0.0f, 1.0f);
    s.effectsVolume = read.number(kEffectsVolume, s.effectsVolume, 0.0f, 1.0f);
    s.vibration = read.flag(kVibration, s.vibration);
    for (size_t i = 0; i < s.aimSensitivity.size(); ++i)
        s.aimSensitivity[i] =
            read.number(kAimSensitivity[i], s.aimSensitivity[i], kMinSensitivity, kMaxSensitivity);
    s.scopeSensitivity = read.number(kScopeSensitivity, s.scopeSensitivity, kMinSensitivity, kMaxSensitivity);
    s.invertX = read.flag(kInvertX, s.invertX);
    s.invertY = read.flag(kInvertY, s.invertY);
    s.renderScale = read.number(kRenderScale, s.renderScale, kMinRenderScale, 1.0f);
    s.particleDensity = read.whole(kParticleDensity, s.particleDensity, 0, kMaxQuality);
    s.seaDetail = read.whole(kSeaDetail, s.seaDetail, 0, kMaxQuality);
    s.frameCap = read.frameCap(kFrameCap, s.frameCap);
    s.vsync = read.flag(kVsync, s.vsync);
    s.showFrameRate = read.flag(kShowFrameRate, s.showFrameRate);
    // Clamped as a number before the cast, so the result is a named difficulty: a saved 9 becomes
    // 2, Hard.
    s.difficulty = static_cast<Difficulty>(read.whole(kDifficulty, static_cast<int>(s.difficulty),
                                                      static_cast<int>(Difficulty::Easy),
                                                      static_cast<int>(Difficulty::Hard)));
    return s;
}

// Each key must keep the type that load reads it with, or it would come back as its default.
// Switches are written as 0 or 1, the two values that flag accepts.
void PlayerSettings::save(engine::Preferences& prefs) const {
    prefs.setFloat(kMusicVolume, musicVolume);
    prefs.setFloat(kEffectsVolume, effectsVolume);
    prefs.setInt(kVibration, vibration ? 1 : 0);
    for (size_t i = 0; i < aimSensitivity.size(); ++i) prefs.setFloat(kAimSensitivity[i], aimSensitivity[i]);
    prefs.setFloat(kScopeSensitivity, scopeSensitivity);
    prefs.setInt(kInvertX, invertX ? 1 : 0);
    prefs.setInt(kInvertY, invertY ? 1 : 0);
    prefs.setFloat(kRenderScale, renderScale);
    prefs.setInt(kParticleDensity, particleDensity);
    prefs.setInt(kSeaDetail, seaDetail);
    prefs.setInt(kFrameCap, frameCap);
    prefs.setInt(kVsync, vsync ? 1 : 0);
    prefs.setInt(kShowFrameRate, showFrameRate ? 1 : 0);
    prefs.setInt(kDifficulty, static_cast<int>(difficulty));
}

DifficultyFactors FactorsOf(Difficulty difficulty) {
    switch (difficulty) {
        // The numbers follow the member order: damage taken, enemy speed, coins. Easy thus lowers
        // all three, the pay included, and Hard raises all three.
        case Difficulty::Easy: return {0.7f, 0.85f, 0.75f};
        case Difficulty::Normal: return {};
        case Difficulty::Hard: return {1.35f, 1.15f, 1.5f};
    }
    // Reached only by a value that names no difficulty; it gets Normal's factors, just as NameOf
    // calls it "NORMAL".
    return {};
}

const char* NameOf(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy: return "EASY";
        case Difficulty::Normal: return "NORMAL";
        case Difficulty::Hard: return "HARD";
    }
    return "NORMAL";
}

float PlayerSettings::aimMultiplier(AimGunKind kind, bool inScope) const {
    // The scope's value replaces the gun's and is not multiplied with it: a gun at 2 and a scope
    // at 0.5 give 0.5.
    if (inScope) return scopeSensitivity;
    return aimSensitivity[static_cast<size_t>(kind)];
}

PlayerSettings& currentSettings() {
    if (!run.settings) {
        // The copy must be in place before applySettings runs, since that calls back here and
        // would otherwise load again without end.
        run.settings = PlayerSettings::load(engine::World::current().preferences());
        applySettings(engine::World::current());
    }
    // This refers to the run's own copy: a write through it is neither saved nor applied, and a
    // reset ends its life, so callers should not keep it.
    return *run.settings;
}

void changeSettings(const PlayerSettings& settings) {
    // Set first, because applySettings takes its values from this copy. They are stored as given;
    // the ranges are enforced when they are loaded.
    run.settings = settings;
    engine::World& world = engine::World::current();
    settings.save(world.preferences());
    world.preferences().save();
    applySettings(world);
}

// Held beside the settings rather than in them, so save does not write this choice to the
// preferences.
void showFrameRateForRun(bool shown) { run.frameRateShown = shown; }

bool frameRateShownForRun() { return run.frameRateShown; }

void applySettings(engine::World& world) {
    const PlayerSettings& s = currentSettings();
    engine::audio::Mixer& mixer = engine::AudioSystem::of(world).mixer();
    mixer.setBusVolume(engine::audio::Bus::Effects, s.effectsVolume);
    mixer.setBusVolume(engine::audio::Bus::Music, s.musicVolume);
    // Haptics and particle density are set without naming a world; only the mixer is taken from
    // the one passed in.
    engine::haptics::setEnabled(s.vibration);
    // Low, medium and high make a quarter, half and all of every effect's particles.
    constexpr float kParticleShares[] = {0.25f, 0.5f, 1.0f};
    // The clamp keeps the index inside the table even for a density that changeSettings took
    // unchecked: 5 uses the last share, 1.0.
    engine::ParticleSystem::setDensity(
        kParticleShares[std::clamp(s.particleDensity, 0, PlayerSettings::kMaxQuality)]);
}
