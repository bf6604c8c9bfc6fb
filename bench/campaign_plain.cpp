// The campaign of bench_campaign without Google Benchmark, so that one program runs both
// natively and as WebAssembly under node (bench/web-vs-native.sh runs the two and compares
// their CPU and wall time): the autopilot plays LEVELS levels with GUN, headless, saves in
// memory.
//   bench_campaign_plain [LEVELS] [GUN] [CONTENT_FOLDER]   (the content folder: ./content by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/HeadlessHost.h"
#include "app/Options.h"
#include "app/autopilot/Autopilot.h"
#include "bench/GameRun.h"

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 10;
    const int gun = argc > 2 ? std::atoi(argv[2]) : 2;
    const auto began = std::chrono::steady_clock::now();
    auto world = startGameWith(argc > 3 ? argv[3] : "content", 1, gun);
    app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, levels);
    app::HeadlessHost host(*world);
    host.setBeforeFrame([&](engine::World& w, int64_t) {
        if (!pilot.beforeFrame(w)) host.requestQuit();
    });
    host.run(app::Options{});
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
    int won = 0;
    for (const auto& level : pilot.report().levels) won += level.outcome == "won" ? 1 : 0;
    std::printf("campaign_plain gun=%d levels=%zu won=%d game_seconds=%.1f wall_seconds=%.3f\n", gun,
                pilot.report().levels.size(), won, world->clock().realtime, wall.count());
    return pilot.report().levels.size() == static_cast<size_t>(levels) ? 0 : 1;
}
