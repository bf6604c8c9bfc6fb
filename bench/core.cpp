// Per-frame cost of the engine core: N components with an empty per-frame hook (alone, and
// each with a waiting sequence) against a bare loop of virtual calls over the same components, and
// the cost of resuming a sequence. Built without devirtualisation so that the bare loop
// makes real virtual calls, as the world's loop does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::vector<int64_t> kCounts = {1000, 10000, 100000};

class Empty : public engine::Component {
public:
    void onUpdate() override {}
};

class Waiter : public engine::Component {
public:
    void onUpdate() override {}
    engine::Sequence longWait() { co_await engine::wait(1.0e6f); }
};

class Ticker : public engine::Component {
public:
    engine::Sequence everyFrame() {
        for (;;) co_await engine::nextFrame();
    }
};

void EmptyUpdate(benchmark::State& state) {
    auto world = quietWorld();
    for (int64_t i = 0; i < state.range(0); ++i) world->createObject("o").add<Empty>();
    measureFrames(state, *world, kFrame);
}
BENCHMARK(EmptyUpdate)->ArgsProduct({kCounts});

// The same components, called straight from a vector: the floor any engine loop pays.
void BareLoop(benchmark::State& state) {
    auto world = quietWorld();
    std::vector<engine::Component*> components;
    for (int64_t i = 0; i < state.range(0); ++i) components.push_back(&world->createObject("o").add<Empty>());
    for (auto _ : state) {
        for (engine::Component* c : components) c->onUpdate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareLoop)->ArgsProduct({kCounts});

void WaitingSequence(benchmark::State& state) {
    auto world = quietWorld();
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto& w = world->createObject("o").add<Waiter>();
        w.startSequence(w.longWait());
    }
    measureFrames(state, *world, kFrame);
}
BENCHMARK(WaitingSequence)->ArgsProduct({kCounts});

void SequenceResume(benchmark::State& state) {
    auto world = quietWorld();
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto& t = world->createObject("o").add<Ticker>();
        t.startSequence(t.everyFrame());
    }
    measureFrames(state, *world, kFrame);
}
BENCHMARK(SequenceResume)->Arg(10000);

void EmptyTick(benchmark::State& state) {
    auto world = quietWorld();
    for (int64_t i = 0; i < state.range(0); ++i) world->createObject("o");
    measureFrames(state, *world, kFrame);
}
BENCHMARK(EmptyTick)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter writes through iostreams; keep the summary after its table.
    std::cout.flush();
    std::printf("\n");  // the table may end inside a colour code
    for (int64_t n : kCounts) {
        const std::string suffix = "/" + std::to_string(n);
        const double bare = reporter.time("BareLoop" + suffix) / static_cast<double>(n);
        for (const char* mode : {"EmptyUpdate", "WaitingSequence"}) {
            const double ours = reporter.time(mode + suffix) / static_cast<double>(n);
            if (bare <= 0.0 || ours <= 0.0) continue;
            std::printf("core mode=%s N=%lld ns/component=%.2f bare=%.2f ratio=%.2f\n", mode,
                        static_cast<long long>(n), ours, bare, ours / bare);
        }
    }
    const double resume = reporter.time("SequenceResume/10000") - reporter.time("EmptyTick/10000");
    if (resume > 0.0) std::printf("core sequence resume ns=%.2f\n", resume / 10000.0);
    benchmark::Shutdown();
    return 0;
}
