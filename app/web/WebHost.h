#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/Host.h"

namespace app::web {

class BrowserSave;

// Runs the game in a browser page: WebGL 2 drawing on the page's canvas, Web Audio sound,
// mouse, touches, keys and gamepads from the page, one frame per animation frame of the
// browser. With a number of steps per frame (the page's `steps` parameter) it runs that many
// fixed 1/60 s frames on virtual clocks in each animation frame instead, as the headless host
// does, so a test plays a mission faster than real time and exactly as the desktop build.
// A frame after which the save is still being stored waits: the next frames run (and the last
// one is drawn) only once the browser has the save.
class WebHost : public Host {
public:
    WebHost(engine::World& world, BrowserSave* save, int stepsPerFrame);
    ~WebHost() override;

    // Opens the canvas's WebGL 2 context and starts the animation-frame loop; returns at once
    // (kExitNoWindow when there is no WebGL 2). The loop ends at a quit or the frame limit,
    // and then calls whenDone with the frames run.
    int run(const Options& options) override;

    // What the page does when the loop has ended (reports, the "game over" line).
    void setWhenDone(std::function<void(int64_t frames)> done) { whenDone_ = std::move(done); }

    // The page's frame loop and what hangs off it (the canvas, input, sound).
    struct Loop;

private:
    std::unique_ptr<Loop> loop_;
    BrowserSave* save_;
    int stepsPerFrame_;
    std::function<void(int64_t)> whenDone_;
};

}  // namespace app::web
