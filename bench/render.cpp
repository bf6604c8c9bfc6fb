// Frames per second of the real renderer in a window: a steady Mission 1 and Mission 11 while
// the autopilot plays them, at 1280x720 and 1920x1080, at each quality level (high: 4x
// multisampling, the full scene and sea; medium and low: what the game chooses on a software
// renderer or when frames keep missing their time), and the time from opening the window to
// the first frame on screen. Run it under Xvfb (`xvfb-run -a -s "-screen 0 1920x1080x24"`);
// where no window can be opened it says so and measures nothing. The game's own work is in
// the frame too, as it is when playing; frames are not paced.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/HeadlessHost.h"
#include "app/autopilot/Autopilot.h"
#include "bench/GameRun.h"
#include "engine/input/Feed.h"
#include "engine/media/Screen.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneFrame.h"
#include "engine/render/Window.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kSettlingFrames = 120;
constexpr int kMeasuredFrames = 120;

struct Quality {
    const char* name;
    int samples;
    engine::render::RenderQuality quality;
};
const Quality kQualities[] = {
    {"high", 4, {1.0f, 2}},
    {"medium", 0, {0.75f, 1}},
    {"low", 0, {0.5f, 0}},
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::unique_ptr<engine::render::Window> openWindow(glm::ivec2 size, int samples) {
    engine::render::WindowDesc desc;
    desc.title = "Seaguard renderer benchmark";
    desc.size = size;
    desc.vsync = false;
    desc.msaaSamples = samples;
    desc.msaaOnSoftwareRenderer = true;  // the benchmark measures what each level costs
    engine::render::WindowResult opened = engine::render::Window::create(desc);
    if (!opened.window) std::printf("render skipped: %s\n", opened.error.c_str());
    return std::move(opened.window);
}

// The game lays out its interface and aims its cameras for the window's pixels.
void useWindowSize(const engine::render::Window& window) {
    const glm::ivec2 pixels = window.framebufferSize();
    engine::input::setScreenSize(pixels);
    engine::media::setScreenSize(pixels);
}

void drawFrame(engine::World& world, engine::render::Renderer& renderer, engine::render::Window& window,
               const engine::render::RenderQuality& quality) {
    const glm::ivec2 pixels = window.framebufferSize();
    renderer.render(engine::render::buildSceneFrame(world, glm::vec2(pixels)), pixels, quality);
    window.swap();
}

// Frames per second and process CPU milliseconds per frame of one mission at one quality.
void measureMission(int mission, engine::render::Renderer& renderer, engine::render::Window& window,
                    const Quality& q) {
    const glm::ivec2 pixels = window.framebufferSize();
    auto world = startGame(1, 0, mission - 1);
    useWindowSize(window);
    app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, 1);
    playIntoLevel(*world, pilot, kSettlingFrames);
    drawFrame(*world, renderer, window, q.quality);
    const auto began = SteadyClock::now();
    const double cpuBegan = processCpuSeconds();
    int frames = 0;
    for (; frames < kMeasuredFrames && pilot.beforeFrame(*world); ++frames) {
        world->tick(app::HeadlessHost::kFrameSeconds);
        drawFrame(*world, renderer, window, q.quality);
    }
    const double wall = std::chrono::duration<double>(SteadyClock::now() - began).count();
    const double cpu = processCpuSeconds() - cpuBegan;
    if (frames == 0) return;
    std::printf("render mission=%d size=%dx%d quality=%s fps=%.1f ms/frame=%.1f cpu-ms/frame=%.1f\n", mission,
                pixels.x, pixels.y, q.name, frames / wall, 1e3 * wall / frames, 1e3 * cpu / frames);
    std::fflush(stdout);
}

}  // namespace

int main() {
    engine::log::setConsole(false);
    bool firstFrameTimed = false;
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
        for (const Quality& q : kQualities) {
            const auto opening = SteadyClock::now();
            std::unique_ptr<engine::render::Window> window = openWindow(size, q.samples);
            if (!window) return 0;
            engine::render::Renderer renderer;
            if (!firstFrameTimed) {
                // The boot scene's first frame, as the game shows it after start-up.
                auto world = startGame(1, 0);
                useWindowSize(*window);
                world->tick(app::HeadlessHost::kFrameSeconds);
                drawFrame(*world, renderer, *window, q.quality);
                const double ms =
                    std::chrono::duration<double, std::milli>(SteadyClock::now() - opening).count();
                std::printf("render first-frame-ms=%.0f (window, renderer, text atlas and the boot scene)\n",
                            ms);
                firstFrameTimed = true;
            }
            for (int mission : {1, 11}) measureMission(mission, renderer, *window, q);
        }
    }
    return 0;
}
