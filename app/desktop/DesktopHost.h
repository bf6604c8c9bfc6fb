#pragma once

#include <filesystem>

#include "app/Host.h"

namespace app {

// Runs the game in a window: OpenGL drawing, SDL sound, mouse, touches, keys and gamepad
// rumble, real clocks, frames paced to the target frame rate (and vsync). With --screenshot it
// runs fixed 1/60 s frames without a visible window instead and writes the last one as a PNG,
// so the same command gives the same picture.
class DesktopHost : public Host {
public:
    // Screenshots taken with F12 go into screenshotFolder (the data folder).
    DesktopHost(engine::World& world, std::filesystem::path screenshotFolder);

    // Plays until the window closes, Escape or the frame limit; returns the process exit code
    // (kExitNoWindow, with the reason logged, when no window with OpenGL can be opened).
    int run(const Options& options) override;

private:
    int runInWindow(const Options& options);
    int runForScreenshot(const Options& options);

    std::filesystem::path screenshotFolder_;
};

}  // namespace app
