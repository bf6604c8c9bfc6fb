#include "app/desktop/DesktopHost.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/LoadErrorScreen.h"
#include "app/desktop/AudioDevice.h"
#include "app/desktop/EventInput.h"
#include "app/desktop/FrameCapture.h"
#include "app/desktop/FramePacer.h"
#include "app/desktop/GamepadInput.h"
#include "app/desktop/GamepadRumble.h"
#include "app/desktop/HostCommands.h"
#include "app/desktop/QualityChooser.h"
#include "app/desktop/Screenshots.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Feed.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "flow/PauseMenu.h"
#include "settings/PlayerSettings.h"

namespace app {
namespace {

using engine::render::Renderer;
using engine::render::Window;
using engine::render::WindowDesc;
using SteadyClock = std::chrono::steady_clock;

// Game time per frame of a screenshot run, as in the headless host.
constexpr double kScreenshotFrameSeconds = 1.0 / 60.0;
// Frames per second without vsync when the display does not tell its refresh rate.
constexpr int kRefreshWithoutVsync = 60;

std::unique_ptr<Window> openWindow(const WindowDesc& desc) {
    engine::render::WindowResult opened = Window::create(desc);
    if (!opened.window) engine::log::error(opened.error + ". To play without a window, run with --headless");
    return std::move(opened.window);
}

// Tells the game how many pixels it has; the window's own units are only for SDL's events.
void reportScreenSize(glm::ivec2 pixels) {
    engine::input::setScreenSize(pixels);
    engine::media::setScreenSize(pixels);
}

// True when the window landed on a driver nobody can see (SDL falls back to its offscreen
// driver without a display), unless that driver was asked for by name.
bool isInvisibleByAccident(const Window& window) {
    const std::string& driver = window.videoDriver();
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    return forced == nullptr || driver != forced;
}

// Frames per second to pace to when the game sets none: none with vsync (the swap waits),
// else the display's refresh rate, so the game does not spin as fast as it can.
int pacingWithoutTarget(const Window& window) {
    if (SDL_GL_GetSwapInterval() != 0) return 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window.sdlWindow());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return kRefreshWithoutVsync;
}

void warnWhenRendererIncomplete(const Renderer& renderer) {
    if (!renderer.isReady())
        engine::log::warning(
            "Some of the renderer could not be built (the lines above say which); "
            "those parts are not drawn");
}

// One windowed run: the window and what hangs off it, and the frame loop.
class WindowLoop {
public:
    WindowLoop(engine::World& world, Window& window, std::filesystem::path screenshotFolder, bool sound,
               std::function<double(double)> frameSeconds, bool replayControls,
               std::function<void()> keepReplay)
        : world_(world),
          window_(window),
          screenshotFolder_(std::move(screenshotFolder)),
          sound_(engine::AudioSystem::of(world)),
          device_(sound_.mixer()),
          quality_(window.isSoftwareRenderer()),
          soundWanted_(sound),
          frameSeconds_(std::move(frameSeconds)),
          replayControls_(replayControls),
          keepReplay_(std::move(keepReplay)) {}

    ~WindowLoop() {
        // The device stops pulling before the frames take over moving the mixer on.
        device_.close();
        sound_.setDeviceAttached(false);
    }

    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Runs frames until a quit or the frame limit (0: none); returns how many ran. A scene that
    // cannot load is shown on screen; a scripted run (stopOnLoadError) ends there.
    int64_t run(int64_t frameLimit, bool stopOnLoadError, const std::function<bool(int64_t)>& beforeFrame) {
        start();
        SteadyClock::time_point last = SteadyClock::now();
        int64_t frame = 0;
        for (; frameLimit <= 0 || frame < frameLimit; ++frame) {
            pumpEvents();
            followSettings();
            if (quit_ || world_.quitRequested()) break;
            const SteadyClock::time_point now = SteadyClock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            if (frame > 0) quality_.noteFrame(real, aimedFrameSeconds());
            // A replay held runs no frame, and a faster one runs several a frame shown.
            const int runs = replayControls_ ? replaySpeed_ : 1;
            bool stopped = false;
            for (int i = 0; i < runs; ++i) {
                if (i > 0 && frameLimit > 0 && frame + 1 >= frameLimit) break;
                if (!beforeFrame(frame)) {
                    stopped = true;
                    break;
                }
                world_.tick(frameSeconds_(real));
                if (i + 1 < runs) ++frame;
            }
            if (stopped) break;
            if (noticeLoadError() && stopOnLoadError) break;
            // A paused game holds its sounds where they are, as it holds everything else.
            sound_.mixer().setPaused(world_.isPaused());
            draw();
            std::this_thread::sleep_for(pacer_.waitAfterFrame(SteadyClock::now(), pacingRate()));
        }
        return frame;
    }

    bool loadFailed() const { return loadFailed_; }

private:
    // True once a scene load has failed; the first failure goes on screen.
    bool noticeLoadError() {
        const std::string& error = world_.scenes().loadError();
        if (error.empty() || loadFailed_) return loadFailed_;
        loadFailed_ = true;
        showLoadError(world_, error);
        return true;
    }

    void start() {
        // Long runs would otherwise keep a note of every sound ever played.
        sound_.setRecording(false);
        if (!soundWanted_) {
            engine::log::info("Sound is off for this run (--no-sound)");
        } else if (device_.open()) {
            sound_.setDeviceAttached(true);
        }
        gamepads_.start();
        padInput_.start();
        warnWhenRendererIncomplete(renderer_);
        fallbackRate_ = pacingWithoutTarget(window_);
        followWindowSize();
        engine::log::info(
            "Playing in a window: drag to aim, Esc or P pauses, F11 fullscreen, F12 screenshot, F9 keep a "
            "replay, M mute");
    }

    int pacingRate() const {
        // A minimised window may swap without waiting for the display.
        const bool minimised = (SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_MINIMIZED) != 0;
        if (minimised) return kRefreshWithoutVsync;
        // The player's frame cap stands in for the rate the game asks for; unlimited leaves the
        // pace to vsync (or to none).
        const int cap = currentSettings().frameCap;
        if (cap > 0) return cap;
        if (world_.clock().targetFrameRate > 0) return 0;
        return fallbackRate_;
    }

    // How long a frame may take: the paced rate's, or the game's target rate (60 by default).
    double aimedFrameSeconds() const {
        int rate = pacingRate();
        if (rate <= 0)
            rate = world_.clock().targetFrameRate > 0 ? world_.clock().targetFrameRate : kRefreshWithoutVsync;
        return 1.0 / rate;
    }

    // Vsync follows the player's setting as soon as it changes.
    void followSettings() {
        const bool vsync = currentSettings().vsync;
        if (vsyncApplied_ && *vsyncApplied_ == vsync) return;
        vsyncApplied_ = vsync;
        if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync)
            engine::log::info(std::string("Vsync stays off: ") + SDL_GetError());
        fallbackRate_ = pacingWithoutTarget(window_);
    }

    void followWindowSize() {
        const glm::ivec2 pixels = window_.framebufferSize();
        input_.setSizes(window_.size(), pixels);
        reportScreenSize(pixels);
    }

    void pumpEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            carryOut(hostCommandOf(event));
            if (replayControls_) {
                controlReplay(event);
                continue;
            }
            gamepads_.handle(event);
            padInput_.feed(event);
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                followWindowSize();
            input_.feed(event);
        }
    }

    void carryOut(HostCommand command) {
        switch (command) {
            case HostCommand::None: return;
            case HostCommand::Quit: quit_ = true; return;
            case HostCommand::AskToQuit: askToQuit(); return;
            case HostCommand::ToggleFullscreen: window_.toggleFullscreen(); return;
            case HostCommand::Screenshot: screenshotWanted_ = true; return;
            case HostCommand::ToggleMute: toggleMute(); return;
            case HostCommand::KeepReplay:
                if (keepReplay_) keepReplay_();
                return;
        }
    }

    // Space holds or goes on with the replay; 1, 2 and 4 play it at that speed.
    void controlReplay(const SDL_Event& event) {
        if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return;
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_SPACE) {
            if (replaySpeed_ > 0) {
                heldSpeed_ = replaySpeed_;
                replaySpeed_ = 0;
                engine::log::info("Replay held (Space goes on)");
            } else {
                replaySpeed_ = heldSpeed_;
                engine::log::info("Replay goes on at x" + std::to_string(replaySpeed_));
            }
            return;
        }
        const int speed = key == SDLK_1 ? 1 : key == SDLK_2 ? 2 : key == SDLK_4 ? 4 : 0;
        if (speed == 0) return;
        replaySpeed_ = speed;
        heldSpeed_ = speed;
        engine::log::info("Replay at x" + std::to_string(speed));
    }

    // The close button asks the game's question first; pressed again while it shows, it quits.
    void askToQuit() {
        PauseMenu* menu = PauseMenu::instance;
        if (menu == nullptr || menu->isAskingToQuit()) {
            quit_ = true;
            return;
        }
        menu->AskToQuit();
    }

    void toggleMute() {
        const bool muted = !sound_.mixer().isMuted();
        sound_.mixer().setMuted(muted);
        engine::log::info(muted ? "Sound muted (M turns it back on)" : "Sound on");
    }

    void draw() {
        const engine::render::FrameDesc& frame = world_.system<FrameCapture>().frame();
        const glm::ivec2 pixels = window_.framebufferSize();
        if (pixels.x <= 0 || pixels.y <= 0) return;  // minimised: nothing shows
        if (screenshotWanted_)
            saveFrameAsPng(renderer_, frame, pixels, nextScreenshotFile(screenshotFolder_));
        screenshotWanted_ = false;
        renderer_.render(frame, pixels, quality_.quality(currentSettings()));
        window_.swap();
    }

    engine::World& world_;
    Window& window_;
    std::filesystem::path screenshotFolder_;
    engine::AudioSystem& sound_;
    AudioDevice device_;
    Renderer renderer_;
    Gamepads gamepads_;
    GamepadInput padInput_;
    EventInput input_;
    FramePacer pacer_;
    QualityChooser quality_;
    int fallbackRate_ = 0;
    bool soundWanted_ = true;
    // The window opens with vsync asked for.
    std::optional<bool> vsyncApplied_ = true;
    bool quit_ = false;
    bool screenshotWanted_ = false;
    bool loadFailed_ = false;
    std::function<double(double)> frameSeconds_;
    bool replayControls_ = false;
    std::function<void()> keepReplay_;
    // Frames run a frame shown in a replay (0: held), and the speed a held replay goes on at.
    int replaySpeed_ = 1;
    int heldSpeed_ = 1;
};

}  // namespace

DesktopHost::DesktopHost(engine::World& world, std::filesystem::path screenshotFolder)
    : Host(world), screenshotFolder_(std::move(screenshotFolder)) {}

int DesktopHost::run(const Options& options) {
    return options.screenshot.empty() ? runInWindow(options) : runForScreenshot(options);
}

int DesktopHost::runInWindow(const Options& options) {
    WindowDesc desc;
    desc.size = {options.windowWidth, options.windowHeight};
    desc.fullscreen = options.fullscreen && !options.windowed;
    // The close button asks the game first, so it must not quit SDL on its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    std::unique_ptr<Window> window = openWindow(desc);
    if (!window) return kExitNoWindow;
    if (isInvisibleByAccident(*window)) {
        engine::log::error(
            "No display to show the window on (no DISPLAY or WAYLAND_DISPLAY; SDL fell back to its " +
            window->videoDriver() +
            " driver). Run on a desktop or under xvfb-run, or play without a window with --headless");
        return kExitNoWindow;
    }
    world_.system<FrameCapture>().setCapturing(true);
    int64_t frames = 0;
    bool loadFailed = false;
    {
        WindowLoop loop(
            world_, *window, screenshotFolder_, options.sound,
            [this](double real) { return frameSeconds(real); }, replayControls_, keepReplay_);
        const bool scripted = options.frames > 0 || !options.autoplay.empty();
        frames = loop.run(options.frames, scripted, [this](int64_t frame) {
            beforeFrame(frame);
            return !quitRequested();
        });
        loadFailed = loop.loadFailed();
    }
    engine::log::info("Window closed after " + std::to_string(frames) + " frames");
    return loadFailed ? kExitFailed : kExitOk;
}

int DesktopHost::runForScreenshot(const Options& options) {
    WindowDesc desc;
    desc.size = {options.windowWidth, options.windowHeight};
    desc.vsync = false;
    desc.offscreen = true;
    std::unique_ptr<Window> window = openWindow(desc);
    if (!window) return kExitNoWindow;
    Renderer renderer;
    warnWhenRendererIncomplete(renderer);
    // The picture has exactly the asked size, whatever the hidden window's pixels are.
    const glm::ivec2 pixels = desc.size;
    reportScreenSize(pixels);
    FrameCapture& capture = world_.system<FrameCapture>();
    world_.clock().virtualFrames = true;
    bool loadErrorShown = false;
    for (int64_t frame = 0; frame < options.frames; ++frame) {
        SDL_PumpEvents();
        capture.setCapturing(frame + 1 == options.frames);
        // A screenshot is of frame N: an autopilot that has played its levels does not end it early.
        beforeFrame(frame);
        world_.tick(kScreenshotFrameSeconds);
        if (!loadErrorShown && !world_.scenes().loadError().empty()) {
            showLoadError(world_, world_.scenes().loadError());
            loadErrorShown = true;
        }
    }
    capture.setCapturing(false);
    if (!saveFrameAsPng(renderer, capture.frame(), pixels, options.screenshot)) return kExitFailed;
    engine::log::info("Screenshot of frame " + std::to_string(options.frames) + " written");
    return loadErrorShown ? kExitFailed : kExitOk;
}

}  // namespace app
