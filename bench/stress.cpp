// Whole-world stress: N scene objects stepped through World::tick at 1/60 s, each either
// moved by its own per-frame component or by a world-position tween.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::vector<int64_t> kCounts = {1000, 10000, 100000};

// Moves its object forward along its own axes by one unit a second.
class Mover : public engine::Component {
public:
    void onUpdate() override { transform().translate({0.0f, 0.0f, engine::time::deltaTime()}); }
};

void Script(benchmark::State& state) {
    auto world = quietWorld();
    for (int64_t i = 0; i < state.range(0); ++i) world->createObject("o").add<Mover>();
    measureFrames(state, *world, kFrame);
}
BENCHMARK(Script)->ArgsProduct({kCounts});

void Tween(benchmark::State& state) {
    auto world = quietWorld();
    for (int64_t i = 0; i < state.range(0); ++i) {
        engine::SceneObject& o = world->createObject("o");
        // Restarting keeps every frame's work the same however long the benchmark runs.
        engine::tween::move(o.transform(), {0.0f, 0.0f, 100.0f}, 1000.0f)
            .setEase(engine::tween::Ease::OutQuad)
            .setLoops(-1, engine::tween::LoopType::Restart);
    }
    measureFrames(state, *world, kFrame);
}
BENCHMARK(Tween)->ArgsProduct({kCounts});

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter writes through iostreams; keep the summary after its table.
    std::cout.flush();
    std::printf("\n");  // the table may end inside a colour code
    for (const char* mode : {"Script", "Tween"}) {
        for (int64_t n : kCounts) {
            double ns = reporter.time(std::string(mode) + "/" + std::to_string(n));
            if (ns <= 0.0) continue;
            std::printf("stress mode=%s N=%lld ns/object=%.2f\n", mode[0] == 'S' ? "script" : "tween",
                        static_cast<long long>(n), ns / static_cast<double>(n));
        }
    }
    benchmark::Shutdown();
    return 0;
}
