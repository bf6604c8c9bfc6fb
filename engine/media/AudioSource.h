#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/media/audio/Mixer.h"

namespace engine {

// A sound emitter on a scene object: one clip it plays (and may loop) plus any number of
// one-shots on top. Clips are named by their recipes in content/audio ("shot_sniper").
class AudioSource : public Component {
public:
    AudioClipRef clip;
    // 0 to 1; scales the clip and every one-shot of this source.
    float volume = 1.0f;
    bool loop = false;
    // Starts the clip each time the source switches on.
    bool playOnAwake = true;

    void reflect(Reflector& r) override;
    static void methods(Methods<AudioSource> m);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Starts the clip from its beginning, stopping this source's clip if it was sounding.
    void play();
    // Plays another clip once over whatever sounds, at volume × volumeScale.
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    // Stops the clip started by play(); one-shots already sounding finish on their own.
    void stop();
    // True while the clip started by play() sounds (one-shots do not count).
    bool isPlaying() const;
    // Changes the volume, also of the clip that is sounding now.
    void setVolume(float value);

private:
    audio::VoiceId voice_ = audio::kNoVoice;
};

}  // namespace engine
