#pragma once

namespace engine {
class AudioSystem;
}

namespace app::web {

// Sends the mixer's sound to the browser's audio (Web Audio, 48 kHz stereo), pulled by the
// page on the main thread in blocks of about 20 ms. Browsers start audio only after the
// player's first touch, click or key: until then the game runs as if there were no device,
// and the mixer is attached from the moment the page's audio runs.
class WebAudio {
public:
    explicit WebAudio(engine::AudioSystem& sound);
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Asks the page for its audio (it starts at the first gesture); off plays silently.
    void start(bool wanted);
    // Called by the page once its audio runs.
    void attach();

    static WebAudio* current();
    engine::AudioSystem& sound() { return sound_; }

private:
    engine::AudioSystem& sound_;
    bool attached_ = false;
};

}  // namespace app::web
