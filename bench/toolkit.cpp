// Per-frame cost of the toolkit's animation engine beside the engine's tweens doing the same
// work (a float set through a callback every frame), and of flying-items transfers drawn as
// instanced batches. Each frame is 1/60 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Graphics.h"
#include "engine/tween/TweenManager.h"
#include "toolkit/SimpleAnimation.h"
#include "toolkit/TransferAnimation.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that nothing finishes while a benchmark runs, so every frame does the same work.
constexpr float kDuration = 600.0f;
constexpr int kAnimations = 10000;
constexpr int kTransfers = 100;
constexpr int kItemsPerTransfer = TransferAnimation::MAX_DISPLAY_ITEMS;

void reportPer(benchmark::State& state, int count) {
    state.counters["ns_per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SimpleAnimations(benchmark::State& state) {
    auto world = quietWorld();
    std::vector<float> values(kAnimations, 0.0f);
    for (float& v : values) SimpleAnimation::AnimateLinear(kDuration, [&v](float x) { v = x; });
    SimpleAnimation& engine = SimpleAnimation::instance();
    engine.Step(kFrame);  // joins the started ones
    for (auto _ : state) {
        engine.Step(kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    reportPer(state, kAnimations);
}
BENCHMARK(SimpleAnimations)->Unit(benchmark::kMicrosecond);

void EngineTweens(benchmark::State& state) {
    engine::tween::TweenManager manager;
    std::vector<float> values(kAnimations, 0.0f);
    for (float& v : values) {
        manager.to([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kDuration)
            .setEase(engine::tween::Ease::Linear);
    }
    manager.update(kFrame, kFrame);  // reads the start values
    for (auto _ : state) {
        manager.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    reportPer(state, kAnimations);
}
BENCHMARK(EngineTweens)->Unit(benchmark::kMicrosecond);

// 100 transfers of 32 items, all in flight, updated and drawn every frame. The game's time scale
// is 0, so the items start (on real time) but stay at the same point of their flights: every
// measured frame computes and draws the same 3200 flights.
void Transfers(benchmark::State& state) {
    auto world = quietWorld();
    engine::SceneObject& chest = world->createObject("Chest");
    engine::SceneObject& vault = world->createObject("Vault");
    vault.transform().setPosition({10, 0, 0});
    world->tick(kFrame);
    engine::time::setScale(0.0f);
    for (int i = 0; i < kTransfers; ++i) {
        TransferAnimation::CreateAnimation(engine::MeshRef{{"builtin:cylinder"}}, {TransferMaterial{}},
                                           PositionRotationScale({0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.1f, 0.5f}),
                                           kItemsPerTransfer, chest.transform(), vault.transform(), false);
    }
    for (int i = 0; i < 90; ++i) world->tick(kFrame);  // every item has started
    for (auto _ : state) world->tick(kFrame);
    size_t drawn = 0;
    for (const auto& batch : engine::Graphics::instancedBatches(*world)) drawn += batch.matrices.size();
    state.counters["drawn"] = static_cast<double>(drawn);
    engine::time::setScale(1.0f);
    reportPer(state, kTransfers * kItemsPerTransfer);
}
BENCHMARK(Transfers)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("SimpleAnimations");
    const double tweens = reporter.time("EngineTweens");
    const double transfers = reporter.time("Transfers");
    if (ours > 0.0 && tweens > 0.0) {
        std::printf("simpleanim N=%d ns/anim=%.2f ratio_to_tween=%.3f\n", kAnimations,
                    ours * 1000.0 / kAnimations, ours / tweens);
    }
    if (transfers > 0.0) {
        std::printf("transfer transfers=%d items=%d us/frame=%.1f ns/item=%.2f\n", kTransfers,
                    kTransfers * kItemsPerTransfer, transfers,
                    transfers * 1000.0 / (kTransfers * kItemsPerTransfer));
    }
    benchmark::Shutdown();
    return 0;
}
