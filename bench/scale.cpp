// How the frame grows with the number of enemies: Mission 4 as the game plays it, with 10, 100
// and 1,000 more fighters flying straight ahead, spread over the sea or bunched in one block of
// sky where their boxes overlap. Only World::tick is measured, from half a second after the
// fighters arrive, for two seconds (before their first shots); the figure is the median frame's
// CPU time of this thread, with wall time beside it, and what each enemy adds to the frame of
// the mission without the extra fighters.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/autopilot/Autopilot.h"
#include "bench/GameRun.h"
#include "enemies/PlaneTransformer.h"
#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr int kMission = 4;
constexpr int kSettlingFrames = 30;
constexpr int kMeasuredFrames = 120;
// Metres: the spread fighters fill a square this wide; the bunched ones a block this wide.
constexpr float kSpreadWidth = 3000.0f;
constexpr float kBunchedWidth = 150.0f;
// Metres per second, as a fighter after its slow phase.
constexpr float kFighterSpeed = 45.0f;

enum class Layout { Spread, Bunched };

struct Figures {
    double cpuMicroseconds = 0.0;
    double wallMicroseconds = 0.0;
};

int64_t threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Plays into the mission with the autopilot until it has settled; the pilot then lets go, so
// the measured frames hold no shots of the player's.
std::unique_ptr<engine::World> missionInPlay() {
    auto world = startGame(1, 0, kMission - 1);
    app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, 1);
    playIntoLevel(*world, pilot, 60);
    return world;
}

void addFighters(engine::World& world, int count, Layout layout) {
    const engine::Template* fighter = world.resources().loadTemplate("Enemy_Fighter");
    if (fighter == nullptr) return;
    const float width = layout == Layout::Spread ? kSpreadWidth : kBunchedWidth;
    // A generator of the benchmark's own, so the game's draws stay as they would be.
    std::mt19937 generator(static_cast<unsigned>(count));
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    const glm::vec3 centre =
        layout == Layout::Spread ? glm::vec3(0.0f, 60.0f, 300.0f) : glm::vec3(0.0f, 80.0f, 400.0f);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 offset(unit(generator) * width, unit(generator) * 0.2f * width,
                               unit(generator) * width);
        const float heading = (unit(generator) + 0.5f) * 360.0f;
        const glm::quat rotation = glm::angleAxis(glm::radians(heading), glm::vec3(0.0f, 1.0f, 0.0f));
        engine::SceneObject* plane = engine::instantiate(*fighter, centre + offset, rotation);
        if (plane == nullptr) continue;
        plane->setActive(true);
        if (auto* mover = plane->get<PlaneTransformer>()) {
            mover->planeMoverSpeed = kFighterSpeed;
            mover->canTransform = true;
        }
    }
}

template <class T>
T median(std::vector<T> values) {
    if (values.empty()) return T{};
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

Figures measure(int count, Layout layout) {
    auto world = missionInPlay();
    addFighters(*world, count, layout);
    for (int i = 0; i < kSettlingFrames; ++i) world->tick(app::HeadlessHost::kFrameSeconds);
    std::vector<int64_t> cpu;
    std::vector<int64_t> wall;
    cpu.reserve(kMeasuredFrames);
    wall.reserve(kMeasuredFrames);
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const int64_t cpuBegan = threadCpuNanoseconds();
        const auto wallBegan = std::chrono::steady_clock::now();
        world->tick(app::HeadlessHost::kFrameSeconds);
        wall.push_back(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - wallBegan)
                .count());
        cpu.push_back(threadCpuNanoseconds() - cpuBegan);
    }
    return {static_cast<double>(median(cpu)) / 1e3, static_cast<double>(median(wall)) / 1e3};
}

}  // namespace

int main() {
    const Figures alone = measure(0, Layout::Spread);
    std::printf("scale enemies=0 cpu-us/frame=%.1f wall-us/frame=%.1f\n", alone.cpuMicroseconds,
                alone.wallMicroseconds);
    for (Layout layout : {Layout::Spread, Layout::Bunched}) {
        const char* name = layout == Layout::Spread ? "spread" : "bunched";
        double cpuAt100 = 0.0;
        for (int count : {10, 100, 1000}) {
            const Figures f = measure(count, layout);
            const double added = std::max(0.0, f.cpuMicroseconds - alone.cpuMicroseconds);
            if (count == 100) cpuAt100 = f.cpuMicroseconds;
            std::printf("scale layout=%s enemies=%d cpu-us/frame=%.1f wall-us/frame=%.1f cpu-us/enemy=%.3f",
                        name, count, f.cpuMicroseconds, f.wallMicroseconds, added / count);
            if (count == 1000 && cpuAt100 > 0.0)
                std::printf(" cost-1000/100=%.1f", f.cpuMicroseconds / cpuAt100);
            std::printf("\n");
        }
    }
    return 0;
}
