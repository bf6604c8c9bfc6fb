#pragma once

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine::render {

struct WindowDesc {
    std::string title = "Seaguard";
    glm::ivec2 size{1280, 720};  // window units; the framebuffer may be larger on high-DPI screens
    bool fullscreen = false;
    bool vsync = true;
    int msaaSamples = 4;  // 0 for none; dropped quietly (with a log line) when unsupported
    // A software renderer (no graphics driver) spends most of a frame on the samples, so it
    // gets none unless this asks for them.
    bool msaaOnSoftwareRenderer = false;
    // No visible window: SDL's offscreen driver (EGL), else a hidden window on the display.
    // Draw into a RenderTarget then, since a hidden window's pixels are not guaranteed.
    bool offscreen = false;
};

class Window;

// Either an open window or the reason there is none.
struct WindowResult {
    std::unique_ptr<Window> window;
    std::string error;
};

// The game's window with its current OpenGL 3.3 core (or OpenGL ES 3.0) context.
class Window {
public:
    // Opens a window and makes its context current; on failure explains why (no display, no
    // OpenGL 3.3 / ES 3.0) instead of throwing.
    static WindowResult create(const WindowDesc& desc);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the drawable area (larger than size() on high-DPI screens).
    glm::ivec2 framebufferSize() const;
    // Window units, the ones mouse events use.
    glm::ivec2 size() const;

    // Shows the frame just drawn.
    void swap();

    bool isFullscreen() const;
    // Switches between a desktop-sized borderless fullscreen and the window.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    // Toggles fullscreen when the event is F11 or Alt+Enter; true when it did.
    bool handleFullscreenKey(const SDL_Event& event);

    // Waits for the display's refresh on swap (when the driver allows it).
    void setVsync(bool on);

    // True for an OpenGL ES context (shaders then use "#version 300 es").
    bool isGles() const { return gles_; }
    // Which SDL video driver carries the window ("x11", "wayland", "offscreen").
    const std::string& videoDriver() const { return driver_; }
    // True when OpenGL is drawn by the processor (llvmpipe and the like), not a graphics card.
    bool isSoftwareRenderer() const { return software_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool software_ = false;
    std::string driver_;
};

// True when an OpenGL renderer's name (GL_RENDERER) is one of Mesa's or Google's software
// rasterisers.
bool isSoftwareRendererName(std::string_view renderer);

// True when the key event asks for fullscreen to be switched: F11 or Alt+Enter, not a repeat.
bool isFullscreenToggleKey(const SDL_Event& event);

}  // namespace engine::render
