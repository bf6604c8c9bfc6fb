#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/audio/Clip.h"
#include "engine/media/audio/Mixer.h"

namespace app::web {
namespace {

WebAudio* currentAudio = nullptr;

EM_JS(void, startPageAudio, (int sampleRate), { Module.seaguardAudio.start(sampleRate); });
EM_JS(void, stopPageAudio, (), { Module.seaguardAudio.stop(); });

}  // namespace

WebAudio::WebAudio(engine::AudioSystem& sound) : sound_(sound) { currentAudio = this; }

WebAudio::~WebAudio() {
    stopPageAudio();
    if (attached_) sound_.setDeviceAttached(false);
    if (currentAudio == this) currentAudio = nullptr;
}

WebAudio* WebAudio::current() { return currentAudio; }

void WebAudio::start(bool wanted) {
    // Long runs would otherwise keep a note of every sound ever played.
    sound_.setRecording(false);
    if (!wanted) {
        engine::log::info("Sound is off for this run (--no-sound)");
        return;
    }
    startPageAudio(engine::audio::kSampleRate);
}

void WebAudio::attach() {
    if (attached_) return;
    attached_ = true;
    sound_.setDeviceAttached(true);
    engine::log::info("Audio: the browser's Web Audio, " + std::to_string(engine::audio::kSampleRate) +
                      " Hz");
}

}  // namespace app::web

extern "C" {

// Called by the page when its audio has started.
EMSCRIPTEN_KEEPALIVE void seaguard_web_audio_started() {
    if (app::web::WebAudio* audio = app::web::WebAudio::current()) audio->attach();
}

// Called by the page's audio for the next block: frames stereo frames, interleaved, into out.
EMSCRIPTEN_KEEPALIVE void seaguard_web_mix(float* out, int frames) {
    app::web::WebAudio* audio = app::web::WebAudio::current();
    if (audio == nullptr || frames <= 0) return;
    audio->sound().mixer().mix(out, static_cast<std::size_t>(frames));
}
}
