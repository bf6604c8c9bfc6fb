/*
 * Turns each host frame time into game, unscaled and real time, and lets game code read or set the
 * current world's clock through free functions.
 */
#include "engine/core/Clock.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void Clock::advance(double realDelta) {
    // Written as a negation so that NaN becomes 0 as well as negative values.
    if (!(realDelta >= 0.0)) realDelta = 0.0;
    realtime += realDelta;
    // Example: a 1 s hitch at time scale 0.5 adds 1 s to realtime, 0.333 s to unscaled time and
    // 0.167 s to game time and the physics accumulator.
    unscaledDeltaTime = static_cast<float>(std::min(realDelta, static_cast<double>(maxDeltaTime)));
    deltaTime = unscaledDeltaTime * std::max(timeScale, 0.0f);
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    fixedAccumulator += deltaTime;
    ++frameCount;
}

namespace time {

float deltaTime() {
    const Clock& c = World::current().clock();
    // Inside a physics step callers get the fixed step, so the same movement code works in both
    // places.
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return World::current().clock().unscaledDeltaTime; }
double now() {
    const Clock& c = World::current().clock();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double unscaledNow() { return World::current().clock().unscaledTime; }
double realtime() { return World::current().clock().realtime; }
float scale() { return World::current().clock().timeScale; }
void setScale(float scale) { World::current().clock().timeScale = std::max(scale, 0.0f); }
float fixedDeltaTime() { return World::current().clock().fixedDeltaTime; }
int64_t frameCount() { return World::current().clock().frameCount; }
int targetFrameRate() { return World::current().clock().targetFrameRate; }
void setTargetFrameRate(int framesPerSecond) { World::current().clock().targetFrameRate = framesPerSecond; }

}  // namespace time
}  // namespace engine
