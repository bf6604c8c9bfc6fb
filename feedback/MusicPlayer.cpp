/*
 * Chooses the music from the game state each frame: a looping menu theme at Home, and mission
 * layers that start together and whose volumes follow the fight. piece_ records what was started,
 * so startMenu and startMission run once per change, and both call stopAll first. After that
 * onUpdate only picks target levels, which fade approaches frame by frame for each voice.
 */
#include "feedback/MusicPlayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"
#include "flow/GameController.h"
#include "health/HealthManager.h"

namespace {}  // namespace

void MusicPlayer::reflect(engine::Reflector& r) {
    r.field("menuTheme", menuTheme);
    r.field("missionLayers", missionLayers);
    r.field("volume", volume);
    r.field("fadeSeconds", fadeSeconds);
    r.field("firstKillShare", firstKillShare);
    r.field("lowHealth", lowHealth);
    r.field("fullTensionHealth", fullTensionHealth);
}

void MusicPlayer::onUpdate() {
    const GameController* controller = engine::findFirst<GameController>();
    const GameState state = controller ? controller->gameState : GameState::Home;
    // Unscaled time lets the fades go on while game time is slowed or stopped.
    const float seconds = engine::time::unscaledDeltaTime();

    if (state == GameState::Home) {
        if (piece_ != Piece::Menu) startMenu();
        fade(menu_, 1.0f, seconds);
        return;
    }
    if (state == GameState::Gameplay && piece_ != Piece::Mission && piece_ != Piece::Ending) startMission();
    // A revive brings a lost mission back into play, and its music with it.
    if (piece_ == Piece::Mission || piece_ == Piece::Ending)
        piece_ = state == GameState::Gameplay ? Piece::Mission : Piece::Ending;
    // Matters when a state other than Home or Gameplay follows the menu; startMission has already
    // stopped the theme outright.
    fade(menu_, 0.0f, seconds);

    const HealthManager* health = engine::findFirst<HealthManager>();
    // Without a HealthManager the fight counts as untouched: nothing destroyed and the player at
    // full health.
    const float destroyed = health ? 1.0f - health->opponentCurrentHealth : 0.0f;
    const float playerHealth = health ? health->playerCurrentHealth : 1.0f;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // A won or lost mission lets the music fall away rather than cut.
        const float target = piece_ == Piece::Ending ? 0.0f : layerTarget(i, destroyed, playerHealth);
        fade(layers_[i], target, seconds);
    }
}

void MusicPlayer::onDisable() { stopAll(); }

float MusicPlayer::layerTarget(std::size_t layer, float destroyedShare, float health) const {
    destroyedShare = std::clamp(destroyedShare, 0.0f, 1.0f);
    if (layer == 1) {
        // A residue of the opponent's bar is not a kill.
        if (destroyedShare < 0.005f) return 0.0f;
        // Starts just above firstKillShare and reaches 1 when all is destroyed: with a share of
        // 0.4 and half destroyed, 0.4 + 0.6 * 0.5 = 0.7.
        return firstKillShare + (1.0f - firstKillShare) * destroyedShare;
    }
    if (layer == 2) {
        // The floor avoids dividing by zero when both limits are equal. With lowHealth 0.5 and
        // fullTensionHealth 0.2, health 0.35 gives 0.15 / 0.3 = 0.5.
        const float span = std::max(lowHealth - fullTensionHealth, 0.001f);
        return std::clamp((lowHealth - health) / span, 0.0f, 1.0f);
    }
    return 1.0f;
}

void MusicPlayer::startMenu() {
    stopAll();
    // Set before the clip check, so a missing theme is warned about once rather than every frame.
    piece_ = Piece::Menu;
    if (!menuTheme) {
        engine::log::warning("WARNING: MusicPlayer on " + object().path() + " has no menuTheme; set a clip");
        return;
    }
    engine::log::info("Music: the menu theme");
    engine::AudioSystem& audio = engine::AudioSystem::of(world());
    // Starts silent; the fade in the same update begins raising it from level 0.
    menu_.id = audio.mixer().play(audio.clip(menuTheme.name), 0.0f, /*loop=*/true, engine::audio::Bus::Music);
    menu_.level = 0.0f;
}

void MusicPlayer::startMission() {
    stopAll();
    piece_ = Piece::Mission;
    if (missionLayers.empty()) {
        engine::log::warning("WARNING: MusicPlayer on " + object().path() +
                             " has no missionLayers; list the clips of the mission's music");
        return;
    }
    engine::log::info("Music: the mission's " + std::to_string(missionLayers.size()) + " layers");
    engine::AudioSystem& audio = engine::AudioSystem::of(world());
    std::vector<engine::audio::ClipRef> clips;
    for (const engine::AudioClipRef& layer : missionLayers) clips.push_back(audio.clip(layer.name));
    for (engine::audio::VoiceId id : audio.mixer().playTogether(clips, 0.0f, engine::audio::Bus::Music))
        layers_.push_back(Voice{id, 0.0f});
}

void MusicPlayer::stopAll() {
    // At the world's end its audio may already be gone; then nothing sounds any more.
    if (engine::AudioSystem* audio = world().findSystem<engine::AudioSystem>()) {
        audio->mixer().stop(menu_.id);
        for (const Voice& layer : layers_) audio->mixer().stop(layer.id);
    }
    menu_ = {};
    layers_.clear();
    // None lets a later onUpdate start the music afresh in Home or Gameplay.
    piece_ = Piece::None;
}

void MusicPlayer::fade(Voice& voice, float target, float seconds) {
    if (voice.id == engine::audio::kNoVoice) return;
    // fadeSeconds is the time of a full change from 0 to 1: at 2 s, a 0.1 s frame moves the level
    // by 0.05. Zero or less reaches the target in one call.
    const float step = fadeSeconds > 0.0f ? seconds / fadeSeconds : 1.0f;
    const float before = voice.level;
    voice.level =
        target > voice.level ? std::min(target, voice.level + step) : std::max(target, voice.level - step);
    if (voice.level != before)
        engine::AudioSystem::of(world()).mixer().setVolume(voice.id,
                                                           voice.level * std::clamp(volume, 0.0f, 1.0f));
}
