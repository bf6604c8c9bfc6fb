#pragma once

#include <array>
#include <string_view>

namespace engine {
class Preferences;
class World;
}  // namespace engine

// How hard the campaign plays: NORMAL is the game as it is balanced.
enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

// What a difficulty changes: the damage each enemy hit does to the player, how fast enemies fly
// and attack, and the coins a won mission pays.
struct DifficultyFactors {
    float damageTaken = 1.0f;
    float enemySpeed = 1.0f;
    float coins = 1.0f;
};
DifficultyFactors FactorsOf(Difficulty difficulty);
// "EASY", "NORMAL" or "HARD".
const char* NameOf(Difficulty difficulty);

// The kinds of gun that aim with their own sensitivity.
enum class AimGunKind { SniperRifle, RocketLauncher, MachineGun };

// The player's own settings: sound, vibration, aiming, graphics and frame pacing. They live in
// the preferences under keys of their own ("settings.…"), beside the game's saved progress.
// A saved value out of range is clamped, one of the wrong type goes back to its default, each
// with one warning naming the key.
struct PlayerSettings {
    // 0 (silent) .. 1.
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // Haptic pulses and gamepad rumble.
    bool vibration = true;
    // Aim speed multipliers per gun kind (AimGunKind order) and through the scope, 0.1 .. 3.
    std::array<float, 3> aimSensitivity{1.0f, 1.0f, 1.0f};
    float scopeSensitivity = 1.0f;
    bool invertX = false;
    bool invertY = false;
    // Graphics quality: 0 low, 1 medium, 2 high; render scale 0.5 .. 1.
    // Particle density makes a quarter, half or all of every effect's particles. The window
    // draws the scene at the render scale of its size and the sea's grid at the sea detail's
    // density, lowered by its automatic quality level (app/desktop/QualityChooser.h).
    float renderScale = 1.0f;
    int particleDensity = 2;
    int seaDetail = 2;
    // Frames per second the window is paced to; 0 is unlimited. One of kFrameCaps.
    int frameCap = 60;
    bool vsync = true;
    bool showFrameRate = false;
    Difficulty difficulty = Difficulty::Normal;

    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 3.0f;
    static constexpr float kMinRenderScale = 0.5f;
    static constexpr int kMaxQuality = 2;
    static constexpr std::array<int, 4> kFrameCaps{30, 60, 120, 0};

    // The settings saved in prefs (defaults for what is missing), mended as the class comment says.
    static PlayerSettings load(const engine::Preferences& prefs);
    // Writes every setting into prefs (the preferences' own save makes it durable).
    void save(engine::Preferences& prefs) const;

    // The aim multiplier for a gun kind, or the scope's while the scope is up.
    float aimMultiplier(AimGunKind kind, bool inScope) const;

    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

// The settings of the current run: loaded from the current world's preferences on first use.
PlayerSettings& currentSettings();
// Stores changed settings for the run, saves them and applies what the world itself uses
// (volume, vibration); the host reads the frame pacing from currentSettings() every frame.
void changeSettings(const PlayerSettings& settings);
// --show-fps: the frame rate shows for this run whatever the saved setting says (until the
// player switches the counter off in the settings).
void showFrameRateForRun(bool shown = true);
bool frameRateShownForRun();
// Applies the sound volume, the vibration switch and the particle density of the current
// settings to the world.
void applySettings(engine::World& world);
