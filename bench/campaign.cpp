// A whole campaign headless: the autopilot plays 30 levels with each gun, menus and level
// ends included, exactly as `seaguard --headless --autoplay --levels 30 --gun G` does.
// The figure is how much faster than game time it runs: a thousand-level soak or a balance
// sweep should take seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>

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
    size_t levelsPlayed = 0;
};
std::map<int, CampaignFigures> figures;

void Campaign(benchmark::State& state) {
    const int gun = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        auto world = startGame(1, gun);
        app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, kLevels);
        app::HeadlessHost host(*world);
        host.setBeforeFrame([&](engine::World& w, int64_t) {
            if (!pilot.beforeFrame(w)) host.requestQuit();
        });
        host.run(app::Options{});
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
        // Menus count as played time: the host's clock runs through them, and through the
        // revive offer's pause too.
        figures[gun] = {world->clock().realtime, wall.count(), pilot.report().levels.size()};
    }
}
BENCHMARK(Campaign)->DenseRange(0, kGuns - 1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::cout.flush();
    std::printf("\n");  // the table may end inside a colour code
    for (const auto& [gun, f] : figures) {
        if (f.levelsPlayed < static_cast<size_t>(kLevels))
            std::printf("campaign gun=%d stopped after %zu of %d levels\n", gun, f.levelsPlayed, kLevels);
        std::printf("campaign gun=%d levels=%zu speedup=%.0f\n", gun, f.levelsPlayed,
                    f.gameSeconds / f.wallSeconds);
    }
    benchmark::Shutdown();
    return 0;
}
