/*
 * Opens an SDL window with a current OpenGL context by trying combinations until one works, then
 * looks after that window until it is destroyed. Window::create walks a list of video drivers and,
 * for each, a list of context kinds from most to least wanted; every failure adds to one text that
 * becomes the error if nothing succeeds. A successful attempt hands the SDL window, the context
 * and the video subsystem to a Window, whose destructor releases them. The other methods are thin
 * calls on that window, and the vsync setting needs its context to be current.
 */
#include "engine/render/Window.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine::render {
namespace {

// One kind of context to ask for; the label appears in the log and in the failure text.
struct ContextAttempt {
    const char* label;
    bool gles;
    int samples;
};

// SDL reads these when the window and then the context are created, so they must be set before
// SDL_CreateWindow. That is why each attempt makes a new window instead of reusing the last one.
// The reset first drops whatever the previous attempt asked for.
void setContextAttributes(const ContextAttempt& attempt) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        attempt.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
}

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The context must give OpenGL 3.3 (desktop) or OpenGL ES 3.0; older ones lack what the shaders use.
bool contextIsRecentEnough(bool gles) {
    // epoxy_gl_version gives ten times the major version plus the minor, so 3.3 reads as 33 and ES
    // 3.0 as 30. It asks the current context, so call this only after a context was created. The
    // kind is checked too, since a desktop context of 3.3 would otherwise pass for ES.
    if (gles) return !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
    return epoxy_is_desktop_gl() && epoxy_gl_version() >= 33;
}

}  // namespace

bool isSoftwareRendererName(std::string_view renderer) {
    // A part of the name is enough, because drivers add details around it, as in "llvmpipe (LLVM
    // ...)". The match is case-sensitive.
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

bool isFullscreenToggleKey(const SDL_Event& event) {
    // SDL_Event is a union, so the type must be checked before the key fields are read. Skipping
    // repeats keeps a held key from flipping the mode over and over.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key == SDLK_F11) return true;
    // KMOD_ALT covers both the left and the right Alt key.
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER);
}

WindowResult Window::create(const WindowDesc& desc) {
    // Tried in order: a named driver from the environment wins; offscreen runs try the
    // display-less driver first and a hidden window on the display second.
    std::vector<const char*> drivers;
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    const bool videoAlreadyUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // A null entry leaves the choice of driver to SDL. When video is already running, the driver
    // is fixed and SDL_InitSubSystem only adds to its use count, so naming another one here would
    // have no effect.
    if (videoAlreadyUp || (forced != nullptr && *forced != '\0')) {
        drivers.push_back(nullptr);
    } else if (desc.offscreen) {
        drivers.push_back("offscreen");
        if (hasDisplay()) drivers.push_back(nullptr);
    } else {
        drivers.push_back(nullptr);
    }

    std::vector<ContextAttempt> attempts;
    // With 4 samples and a visible window there are three attempts; with 0 samples or offscreen
    // the list starts at plain 3.3 core.
    if (desc.msaaSamples > 0 && !desc.offscreen)
        attempts.push_back({"OpenGL 3.3 core with MSAA", false, desc.msaaSamples});
    attempts.push_back({"OpenGL 3.3 core", false, 0});
    attempts.push_back({"OpenGL ES 3.0", true, 0});

    std::string reasons;
    for (const char* driver : drivers) {
        if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            reasons +=
                std::string(" video driver ") + (driver ? driver : "default") + ": " + SDL_GetError() + ";";
            if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
            continue;
        }
        const std::string driverName = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "unknown";
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        flags |= desc.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
        if (desc.fullscreen && !desc.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

        for (const ContextAttempt& attempt : attempts) {
            setContextAttributes(attempt);
            SDL_Window* sdlWindow = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                     SDL_WINDOWPOS_CENTERED, desc.size.x, desc.size.y, flags);
            if (sdlWindow == nullptr) {
                reasons += " " + driverName + " window (" + attempt.label + "): " + SDL_GetError() + ";";
                continue;
            }
            SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
            if (context == nullptr || !contextIsRecentEnough(attempt.gles)) {
                // The reason is put together before the clean-up below, since further SDL calls
                // could replace the error text.
                reasons += " " + driverName + " " + attempt.label + ": " +
                           (context ? "context too old" : SDL_GetError()) + ";";
                if (context != nullptr) SDL_GL_DeleteContext(context);
                SDL_DestroyWindow(sdlWindow);
                continue;
            }
            const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            const bool software = isSoftwareRendererName(renderer);
            // Only the multisampled attempt is turned down here. With llvmpipe and 4 samples, this
            // context is dropped and the next attempt, the same 3.3 core with 0 samples, is
            // accepted. Nothing is added to the reasons, as this is not a failure.
            if (software && attempt.samples > 0 && !desc.msaaOnSoftwareRenderer) {
                log::info("Software OpenGL renderer (" + renderer +
                          "): the window draws without multisampling");
                SDL_GL_DeleteContext(context);
                SDL_DestroyWindow(sdlWindow);
                continue;
            }
            // The constructor is private, so std::make_unique cannot reach it. Once the fields
            // below are filled, the destructor owns the context, the window and this driver's
            // SDL_InitSubSystem call.
            std::unique_ptr<Window> window(new Window());
            window->window_ = sdlWindow;
            window->software_ = software;
            window->context_ = context;
            window->gles_ = attempt.gles;
            window->driver_ = driverName;
            window->setVsync(desc.vsync);
            log::info("Window on " + driverName + " with " + attempt.label + ": " + renderer + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
            if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
            return {std::move(window), {}};
        }
        // No attempt worked on this driver, so video is shut down to balance the call above and
        // let the next driver start.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (driver != nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
    std::string error = "Cannot open a window with OpenGL 3.3 or OpenGL ES 3.0:" + reasons;
    if (!hasDisplay()) error += " (no DISPLAY or WAYLAND_DISPLAY set: run under xvfb-run or on a desktop)";
    return {nullptr, error};
}

// The context goes before the window it was made for, and the video subsystem last. The final call
// balances the one SDL_InitSubSystem that create left open.
Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::framebufferSize() const {
    glm::ivec2 pixels{0};
    SDL_GL_GetDrawableSize(window_, &pixels.x, &pixels.y);
    return pixels;
}

glm::ivec2 Window::size() const {
    glm::ivec2 units{0};
    SDL_GetWindowSize(window_, &units.x, &units.y);
    return units;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

bool Window::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Zero flags mean windowed mode. A refusal is only logged, so callers that need the real state
// should ask isFullscreen.
void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning(std::string("Cannot switch fullscreen ") + (on ? "on" : "off") + ": " + SDL_GetError() +
                     "; staying as is");
    }
}

bool Window::handleFullscreenKey(const SDL_Event& event) {
    if (!isFullscreenToggleKey(event)) return false;
    toggleFullscreen();
    return true;
}

void Window::setVsync(bool on) {
    // Adaptive sync first (late frames do not wait a whole refresh), then plain vsync.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when vsync is being turned off or adaptive sync was refused. A failure to turn it
    // off passes silently.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
        log::info(std::string("Vsync is not available on this driver (") + SDL_GetError() +
                  "); the host's frame pacing keeps the rate");
    }
}

}  // namespace engine::render
