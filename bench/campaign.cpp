// A whole campaign headless: the autopilot plays 30 levels with each gun, menus and level
// ends included, exactly as `seaguard --headless --autoplay --levels 30 --gun G` does.
// The figure is how much faster than game time it runs: a thousand-level soak or a balance
// sweep should take seconds. It is given on this thread's CPU time, which a busy machine
// changes less, and on wall time; with --benchmark_repetitions=N each is the median of N runs.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "app/autopilot/Autopilot.h"
#include "bench/GameRun.h"

namespace {

constexpr int kLevels = 30;
constexpr int kGuns = 4;

struct CampaignFigures {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    size_t levelsPlayed = 0;
};
// Every run of each gun.
std::map<int, std::vector<CampaignFigures>> figures;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class F>
double median(const std::vector<CampaignFigures>& runs, F speedup) {
    std::vector<double> values;
    for (const CampaignFigures& f : runs) values.push_back(speedup(f));
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void Campaign(benchmark::State& state) {
    const int gun = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const double cpuBegan = threadCpuSeconds();
        auto world = startGame(1, gun);
        app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, kLevels);
        app::HeadlessHost host(*world);
        host.setBeforeFrame([&](engine::World& w, int64_t) {
            if (!pilot.beforeFrame(w)) host.requestQuit();
        });
        host.run(app::Options{});
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
        const double cpu = threadCpuSeconds() - cpuBegan;
        // Menus count as played time: the host's clock runs through them, and through the
        // revive offer's pause too.
        figures[gun].push_back({world->clock().realtime, wall.count(), cpu, pilot.report().levels.size()});
    }
}
BENCHMARK(Campaign)->DenseRange(0, kGuns - 1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::cout.flush();
    std::printf("\n");  // the table may end inside a colour code
    for (const auto& [gun, runs] : figures) {
        for (const CampaignFigures& f : runs) {
            if (f.levelsPlayed < static_cast<size_t>(kLevels))
                std::printf("campaign gun=%d stopped after %zu of %d levels\n", gun, f.levelsPlayed, kLevels);
        }
        std::printf("campaign gun=%d levels=%zu runs=%zu cpu-speedup=%.0f speedup=%.0f\n", gun,
                    runs.front().levelsPlayed, runs.size(),
                    median(runs, [](const CampaignFigures& f) { return f.gameSeconds / f.cpuSeconds; }),
                    median(runs, [](const CampaignFigures& f) { return f.gameSeconds / f.wallSeconds; }));
    }
    benchmark::Shutdown();
    return 0;
}
