// CPU time and heap allocations of one steady frame of each shipped level while the autopilot
// plays it: from a second into the level until its end. Only World::tick is measured; the
// autopilot's own looking and pressing before each frame is not. Every mission of the campaign
// is measured, and also the frame in which its play starts, which loads its content.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/autopilot/Autopilot.h"
#include "bench/GameRun.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Every heap allocation of the program passes here, so a measured frame can count its own.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kShippedLevels = 12;
// Frames of a level left out at its start, while it settles (enemies placed, the gun shown).
constexpr int kSettlingFrames = 60;

struct FrameSample {
    int64_t nanoseconds;
    int64_t allocations;
};

// The frame in which play starts also creates the level's base and enemy templates: its
// length is how long the level's content takes to load.
int64_t startFrameNanoseconds = 0;

std::vector<FrameSample> sampleLevel(int level) {
    auto world = startGame(1, 0, level - 1);
    startFrameNanoseconds = 0;
    app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, 1);
    std::vector<FrameSample> samples;
    samples.reserve(1 << 16);
    int gameplayFrames = 0;
    while (pilot.beforeFrame(*world)) {
        const bool wasInGameplay = inGameplay(*world);
        const bool measured = wasInGameplay && ++gameplayFrames > kSettlingFrames;
        allocations = 0;
        counting = measured;
        const auto began = std::chrono::steady_clock::now();
        world->tick(app::HeadlessHost::kFrameSeconds);
        const auto ended = std::chrono::steady_clock::now();
        counting = false;
        if (!wasInGameplay && gameplayFrames == 0 && inGameplay(*world))
            startFrameNanoseconds =
                std::chrono::duration_cast<std::chrono::nanoseconds>(ended - began).count();
        if (!measured) continue;
        samples.push_back({std::chrono::duration_cast<std::chrono::nanoseconds>(ended - began).count(),
                           allocations.load()});
    }
    return samples;
}

template <class F>
int64_t median(std::vector<FrameSample> samples, F field) {
    if (samples.empty()) return 0;
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end(),
                     [&](const FrameSample& a, const FrameSample& b) { return field(a) < field(b); });
    return field(*middle);
}

}  // namespace

int main() {
    for (int level = 1; level <= kShippedLevels; ++level) {
        const std::vector<FrameSample> samples = sampleLevel(level);
        double totalNs = 0.0;
        double totalAllocations = 0.0;
        int64_t idleFrames = 0;
        for (const FrameSample& s : samples) {
            totalNs += static_cast<double>(s.nanoseconds);
            totalAllocations += static_cast<double>(s.allocations);
            idleFrames += s.allocations == 0 ? 1 : 0;
        }
        const double count = std::max<double>(1.0, static_cast<double>(samples.size()));
        // The median frame is the steady one; the means include spawns, shots and hits.
        std::printf(
            "frame level=%d ns/frame=%lld allocations/frame=%lld mean-ns/frame=%.0f "
            "mean-allocations/frame=%.2f frames=%zu frames-without-allocation=%lld start-frame-ms=%.2f\n",
            level,
            static_cast<long long>(median(samples, [](const FrameSample& s) { return s.nanoseconds; })),
            static_cast<long long>(median(samples, [](const FrameSample& s) { return s.allocations; })),
            totalNs / count, totalAllocations / count, samples.size(), static_cast<long long>(idleFrames),
            static_cast<double>(startFrameNanoseconds) / 1e6);
    }
    return 0;
}
