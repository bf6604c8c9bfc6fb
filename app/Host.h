#pragma once

#include <cstdint>
#include <functional>

#include "app/Options.h"
#include "app/StopSignals.h"

namespace engine {
class World;
}

namespace app {

// Exit codes of the game.
inline constexpr int kExitOk = 0;
// A scene could not be loaded or a screenshot could not be written.
inline constexpr int kExitFailed = 1;
// The command line asks for something the game cannot do (a bad value, an unknown option, an
// option without the one it needs); the message says which.
inline constexpr int kExitUsage = 2;
// There is no display or no OpenGL 3.3 / ES 3.0 to open a window with.
inline constexpr int kExitNoWindow = 3;
// Another running game holds the data folder (--no-save plays beside it).
inline constexpr int kExitDataFolderInUse = 4;
// The run's progress could not all be saved (a full disk): what it played since its last good
// save is lost.
inline constexpr int kExitNotSaved = 5;

// Runs the world's frames in one way or another (headless, in a window); the game is the same.
class Host {
public:
    // Called before each frame with the number of frames run so far, so that something outside
    // the game (an autopilot, a test) can feed input the way a player would.
    using BeforeFrame = std::function<void(engine::World&, int64_t frame)>;

    explicit Host(engine::World& world) : world_(world) {}
    virtual ~Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs frames until the frame limit, a quit or a failure; returns the process exit code.
    virtual int run(const Options& options) = 0;

    // Sets what runs before each frame (nothing by default).
    void setBeforeFrame(BeforeFrame hook) { beforeFrame_ = std::move(hook); }
    // The game seconds a frame runs for, given the seconds the host would run it for (the real
    // time passed in a window, 1/60 s headless): those by default; a recording keeps them, and a
    // replay gives back the ones it kept.
    using FrameSeconds = std::function<double(double hostSeconds)>;
    void setFrameSeconds(FrameSeconds hook) { frameSeconds_ = std::move(hook); }
    // What F9 in the window does: keep the session so far as a replay file.
    void setKeepReplay(std::function<void()> hook) { keepReplay_ = std::move(hook); }
    // A replay plays in the window: Space holds it, 1, 2 and 4 set its speed.
    void setReplayControls(bool on) { replayControls_ = on; }
    // Asks the host to stop after the current frame (an autopilot that has played its levels).
    void requestQuit() { quitRequested_ = true; }
    // A quit asked for by the game's driver or by a stop signal.
    bool quitRequested() const { return quitRequested_ || stopSignal() != 0; }

protected:
    // Runs the before-frame hook, when there is one.
    void beforeFrame(int64_t frame) {
        if (beforeFrame_) beforeFrame_(world_, frame);
    }

    double frameSeconds(double hostSeconds) const {
        return frameSeconds_ ? frameSeconds_(hostSeconds) : hostSeconds;
    }

    engine::World& world_;
    bool replayControls_ = false;
    std::function<void()> keepReplay_;

private:
    BeforeFrame beforeFrame_;
    FrameSeconds frameSeconds_;
    bool quitRequested_ = false;
};

}  // namespace app
