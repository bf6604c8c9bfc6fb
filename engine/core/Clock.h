#pragma once

#include <cstdint>

namespace engine {

// The world's clocks. Hosts feed real frame times; headless hosts and tests feed virtual
// ones, so that "5 real seconds while paused" runs in microseconds and is exact.
struct Clock {
    // Game time: scaled by timeScale; a frame's delta is clamped to maxDeltaTime.
    double time = 0.0;
    float deltaTime = 0.0f;
    float timeScale = 1.0f;
    float maxDeltaTime = 1.0f / 3.0f;
    // Unscaled time: like game time but with the scale 1.
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    // Real time since start, straight from the host's clock (not clamped).
    double realtime = 0.0;
    // Physics steps.
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    int64_t frameCount = 0;
    // Frames per second the host should pace to; -1 lets it choose (vsync or as fast as it can).
    int targetFrameRate = -1;
    bool inFixedStep = false;
    // Set by a host that drives the clocks itself (headless runs, screenshot runs): real time
    // then moves by the frame's fixed length and says nothing about how fast frames are made.
    bool virtualFrames = false;

    // Starts a frame that took realDelta seconds on the host's clock.
    void advance(double realDelta);
};

// Shortcuts to the current world's clock, for game code.
namespace time {
float deltaTime();
float unscaledDeltaTime();
double now();
double unscaledNow();
double realtime();
float scale();
void setScale(float scale);
float fixedDeltaTime();
int64_t frameCount();
int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);
}  // namespace time

}  // namespace engine
