#include "app/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/LoadErrorScreen.h"
#include "app/desktop/FrameCapture.h"
#include "app/web/BrowserSave.h"
#include "app/web/WebAudio.h"
#include "app/web/WebHaptics.h"
#include "app/web/WebInput.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Haptics.h"
#include "engine/media/Screen.h"
#include "engine/media/audio/Mixer.h"
#include "engine/render/Renderer.h"

namespace app::web {
namespace {

constexpr double kFixedFrameSeconds = 1.0 / 60.0;
// Phones have pixel ratios of 3 and more; past 2 the picture hardly sharpens and the frame
// costs more than the phone can give. The buffer also stays within about 2.5 million pixels.
constexpr double kLargestPixelRatio = 2.0;
constexpr double kLargestBufferPixels = 2560.0 * 1000.0;
// Game time of one frame at most, as real time goes: a long stall is not played out at once.
constexpr double kLongestFrameSeconds = 0.25;

// Whether the page's address fixed the canvas's size (its size parameter).
EM_JS(int, pageFixesSize, (), { return Module.seaguardPage && Module.seaguardPage.fixedSize ? 1 : 0; });

glm::vec2 canvasCssSize() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    return {static_cast<float>(std::max(width, 1.0)), static_cast<float>(std::max(height, 1.0))};
}

// The drawing buffer for a canvas of this many CSS pixels: the device's pixels, within limits.
glm::ivec2 bufferSizeFor(glm::vec2 css) {
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kLargestPixelRatio);
    const double area = static_cast<double>(css.x) * css.y;
    ratio = std::min(ratio, std::sqrt(kLargestBufferPixels / std::max(area, 1.0)));
    return {std::max(1, static_cast<int>(std::lround(css.x * ratio))),
            std::max(1, static_cast<int>(std::lround(css.y * ratio)))};
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData);

}  // namespace

struct WebHost::Loop {
    WebHost& host;
    const Options options;
    WebInput input;
    WebAudio audio;
    std::unique_ptr<engine::render::Renderer> renderer;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    glm::ivec2 buffer{0};
    bool fixedSize = false;
    int64_t frame = 0;
    double lastNow = -1.0;
    bool undrawn = false;
    bool loadErrorShown = false;
    bool finished = false;

    Loop(WebHost& owner, const Options& o)
        : host(owner), options(o), audio(engine::AudioSystem::of(owner.world_)) {}

    ~Loop() {
        renderer.reset();
        if (context > 0) emscripten_webgl_destroy_context(context);
    }

    bool openContext() {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        attributes.stencil = EM_FALSE;
        attributes.antialias = EM_FALSE;
        attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
        context = emscripten_webgl_create_context("#canvas", &attributes);
        if (context <= 0) {
            engine::log::error(
                "This browser gives the page no WebGL 2 (error " + std::to_string(context) +
                "): try a current Chrome, Firefox or Safari, or switch on hardware acceleration");
            return false;
        }
        emscripten_webgl_make_context_current(context);
        return true;
    }

    void start() {
        fixedSize = pageFixesSize() != 0;
        input.start();
        emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
        renderer = std::make_unique<engine::render::Renderer>();
        if (!renderer->isReady())
            engine::log::warning(
                "Some of the renderer could not be built (the lines above say which); those parts are not "
                "drawn");
        audio.start(options.sound);
        engine::haptics::setBackend(std::make_unique<WebHapticsBackend>());
        host.world_.system<FrameCapture>().setCapturing(true);
        followCanvasSize();
        engine::log::info(
            "Playing in the browser: drag to aim, Esc or P pauses, M mutes; the page's button goes "
            "fullscreen");
    }

    void followCanvasSize() {
        const glm::vec2 css = canvasCssSize();
        const glm::ivec2 wanted =
            fixedSize ? glm::ivec2(options.windowWidth, options.windowHeight) : bufferSizeFor(css);
        input.setSizes(css, wanted);
        if (wanted == buffer) return;
        buffer = wanted;
        emscripten_set_canvas_element_size("#canvas", buffer.x, buffer.y);
        engine::input::setScreenSize(buffer);
        engine::media::setScreenSize(buffer);
    }

    // Seconds of game time for the next frame.
    double nextDelta() {
        if (host.stepsPerFrame_ > 0) return kFixedFrameSeconds;
        const double now = emscripten_get_now() / 1000.0;
        const double delta =
            lastNow < 0.0 ? kFixedFrameSeconds : std::clamp(now - lastNow, 0.0, kLongestFrameSeconds);
        lastNow = now;
        return delta;
    }

    bool storing() const { return host.save_ != nullptr && host.save_->isStoring(); }

    // One animation frame of the browser.
    void animationFrame() {
        if (finished || storing()) return;
        if (undrawn) draw();
        followCanvasSize();
        input.pollGamepads();
        if (input.takeMuteToggle()) toggleMute();
        const int steps = std::max(1, host.stepsPerFrame_);
        for (int step = 0; step < steps; ++step) {
            if (options.frames > 0 && frame >= options.frames) return finish();
            host.beforeFrame(frame);
            if (host.quitRequested() || host.world_.quitRequested()) return finish();
            host.world_.tick(nextDelta());
            ++frame;
            if (noticeLoadError() && (options.frames > 0 || !options.autoplay.empty())) return finish();
            // The next frame waits until the browser holds what this one saved.
            if (host.save_ != nullptr && host.save_->storeChanges()) break;
        }
        // A paused game holds its sounds where they are, as it holds everything else.
        audio.sound().mixer().setPaused(host.world_.isPaused());
        undrawn = true;
        if (!storing()) draw();
    }

    void draw() {
        undrawn = false;
        renderer->render(host.world_.system<FrameCapture>().frame(), buffer);
    }

    void toggleMute() {
        engine::audio::Mixer& mixer = audio.sound().mixer();
        mixer.setMuted(!mixer.isMuted());
        engine::log::info(mixer.isMuted() ? "Sound muted (M turns it back on)" : "Sound on");
    }

    bool noticeLoadError() {
        const std::string& error = host.world_.scenes().loadError();
        if (error.empty() || loadErrorShown) return loadErrorShown;
        loadErrorShown = true;
        showLoadError(host.world_, error);
        return true;
    }

    void finish() {
        if (finished) return;
        finished = true;
        emscripten_cancel_main_loop();
        if (undrawn) draw();
        engine::log::info("Page game ended after " + std::to_string(frame) + " frames");
        if (host.whenDone_) host.whenDone_(frame);
    }

    void visibilityChanged(bool hidden) {
        // Hidden, the page gets no animation frames: the mission pauses at the next one, and
        // the time away is not played out as one long frame.
        if (hidden) input.loseFocus();
        lastNow = -1.0;
    }
};

namespace {

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    static_cast<WebHost::Loop*>(userData)->visibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

void onAnimationFrame(void* loop) { static_cast<WebHost::Loop*>(loop)->animationFrame(); }

}  // namespace

WebHost::WebHost(engine::World& world, BrowserSave* save, int stepsPerFrame)
    : Host(world), save_(save), stepsPerFrame_(stepsPerFrame) {}

WebHost::~WebHost() = default;

int WebHost::run(const Options& options) {
    loop_ = std::make_unique<Loop>(*this, options);
    if (!loop_->openContext()) return kExitNoWindow;
    loop_->start();
    if (stepsPerFrame_ > 0)
        engine::log::info("Running " + std::to_string(stepsPerFrame_) +
                          " fixed 1/60 s frames in each animation frame");
    // Driven by the browser's animation frames; this returns at once.
    emscripten_set_main_loop_arg(onAnimationFrame, loop_.get(), 0, EM_FALSE);
    return kExitOk;
}

}  // namespace app::web
