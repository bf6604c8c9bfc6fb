#pragma once

#include <cstdint>

namespace engine::audio {
class Mixer;
}

namespace app {

// Sends the mixer's sound to the speakers through SDL: 48 kHz stereo float, pulled by SDL's
// audio thread. Without an audio device (a server, a container) the game plays silently.
class AudioDevice {
public:
    explicit AudioDevice(engine::audio::Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output and starts pulling from the mixer. When there is none, logs
    // "No audio device: <reason>; playing silently" and returns false; the game goes on.
    bool open();
    // Stops pulling from the mixer and closes the device; safe to call when not open.
    void close();
    bool isOpen() const { return device_ != 0; }

private:
    engine::audio::Mixer& mixer_;
    std::uint32_t device_ = 0;
    // SDL's audio part is shut down again only by the one who started it.
    bool startedAudio_ = false;
};

}  // namespace app
