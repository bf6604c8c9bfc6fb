#include "app/desktop/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/media/audio/Mixer.h"

namespace app {
namespace {

// Frames SDL asks for at a time: about 10 ms, short enough that a shot sounds with the flash.
constexpr Uint16 kFramesPerBlock = 512;

// Runs on SDL's audio thread whenever the device wants more sound.
void SDLCALL fillFromMixer(void* mixer, Uint8* stream, int bytes) {
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * engine::audio::Mixer::kChannels);
    static_cast<engine::audio::Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream), frames);
}

void warnNoDevice() {
    engine::log::warning(std::string("No audio device: ") + SDL_GetError() + "; playing silently");
}

}  // namespace

AudioDevice::AudioDevice(engine::audio::Mixer& mixer) : mixer_(mixer) {}

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open() {
    if (isOpen()) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            warnNoDevice();
            return false;
        }
        startedAudio_ = true;
    }

    SDL_AudioSpec wanted{};
    wanted.freq = engine::audio::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = engine::audio::Mixer::kChannels;
    wanted.samples = kFramesPerBlock;
    wanted.callback = fillFromMixer;
    wanted.userdata = &mixer_;
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer's format holds.
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        warnNoDevice();
        close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    engine::log::info(std::string("Audio device: ") + (driver != nullptr ? driver : "unknown driver") + ", " +
                      std::to_string(obtained.freq) + " Hz");
    return true;
}

void AudioDevice::close() {
    // Closing waits for a callback in progress, so the mixer is never used after this returns.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
}

}  // namespace app
