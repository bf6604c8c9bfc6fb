#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/media/audio/Mixer.h"

// The game's music: the menu theme while the home screen shows, and during a mission a loop of
// layers that start together and fade in with the action. The first layer plays all mission
// long; the second comes in with the first kill and grows as the targets fall; the third
// swells as the player's health runs low. Everything plays on the mixer's music bus, so the
// music volume setting scales it and M mutes it with the rest. Place one in the gameplay
// scene; the scene's GameController and HealthManager are read every frame.
class MusicPlayer : public engine::Component {
public:
    engine::AudioClipRef menuTheme;
    // Base, action and tension layers, clips of one length (any number; the first two and the
    // third follow the rules above, further ones play like the first).
    std::vector<engine::AudioClipRef> missionLayers;
    // Loudness of the music before the player's music volume, 0 .. 1.
    float volume = 0.7f;
    // Seconds of real time a layer takes to fade fully in or out.
    float fadeSeconds = 1.5f;
    // The action layer's share once the first target is down, rising to 1 with the last.
    float firstKillShare = 0.45f;
    // The tension layer starts below this health and is full at fullTensionHealth (0 .. 1).
    float lowHealth = 0.5f;
    float fullTensionHealth = 0.15f;

    void reflect(engine::Reflector& r) override;
    // Follows the state of play and moves each layer toward its level.
    void onUpdate() override;
    // The music stops with the scene.
    void onDisable() override;

    // The level a mission layer is heading for, 0 .. 1, given the share of targets destroyed
    // and the player's health.
    float layerTarget(std::size_t layer, float destroyedShare, float health) const;

private:
    enum class Piece { None, Menu, Mission, Ending };
    struct Voice {
        engine::audio::VoiceId id = engine::audio::kNoVoice;
        float level = 0.0f;
    };

    void startMenu();
    void startMission();
    void stopAll();
    // Moves a voice's level toward `target` by one frame's share of the fade.
    void fade(Voice& voice, float target, float seconds);

    Piece piece_ = Piece::None;
    Voice menu_;
    std::vector<Voice> layers_;
};
