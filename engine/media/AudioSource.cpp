/*
 * Turns a component's play, stop and volume requests into calls on the world's mixer. play() keeps
 * the id of the voice it starts in voice_, and stop(), setVolume() and isPlaying() reach that
 * voice through it; one-shots leave no id behind, so none of the three affects them.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSystem.h"

namespace engine {

void AudioSource::reflect(Reflector& r) {
    r.field("clip", clip);
    r.field("volume", volume);
    r.field("loop", loop);
    r.field("playOnAwake", playOnAwake);
}

void AudioSource::methods(Methods<AudioSource> m) {
    m.add("Play", &AudioSource::play);
    m.add("Stop", &AudioSource::stop);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
    if (!clip) {
        log::warning("AudioSource on '" + object().path() + "' has no clip to play; set its clip first");
        return;
    }
    AudioSystem& audio = AudioSystem::of(world());
    // The source holds a single id, so the old voice must end before it is overwritten; otherwise
    // a looping one would sound on with nothing here able to stop it.
    if (voice_ != audio::kNoVoice) audio.mixer().stop(voice_);
    voice_ = audio.mixer().play(audio.clip(clip.name), volume, loop);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        log::warning("AudioSource on '" + object().path() + "' was asked for a one-shot without a clip");
        return;
    }
    AudioSystem& audio = AudioSystem::of(world());
    audio.mixer().playOneShot(audio.clip(oneShot.name), volume * volumeScale);
}

void AudioSource::stop() {
    if (voice_ == audio::kNoVoice) return;
    // Looks the system up without making one, so stopping a source does not create an audio
    // system.
    if (AudioSystem* audio = world().findSystem<AudioSystem>()) audio->mixer().stop(voice_);
    voice_ = audio::kNoVoice;
}

bool AudioSource::isPlaying() const {
    if (voice_ == audio::kNoVoice) return false;
    const AudioSystem* audio = world().findSystem<AudioSystem>();
    return audio != nullptr && audio->mixer().isPlaying(voice_);
}

void AudioSource::setVolume(float value) {
    volume = value;
    if (voice_ == audio::kNoVoice) return;
    if (AudioSystem* audio = world().findSystem<AudioSystem>()) audio->mixer().setVolume(voice_, value);
}

}  // namespace engine
