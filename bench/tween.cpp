// Per-frame cost of the tween engine: many float tweens, path tweens, and the same float
// tweens in the tweeny library for comparison. Each frame is 1/60 s of game time.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::TweenManager;

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween finishes while a benchmark runs, so every frame does the same work.
constexpr float kDuration = 60.0f;
// Shared by the float benchmarks here and the tweeny one, so their frame times compare equal
// amounts of work.
constexpr int kFloatTweens = 100000;
constexpr int kPathTweens = 10000;

// Turns iterations times tweens into a rate and inverts it, which leaves the time per tween. For
// example, 10 frames of 100000 tweens in 0.01 s are 1e8 tweens a second, or 1e-8 s (10 ns) each.
void reportPerTween(benchmark::State& state, int tweens) {
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FloatTweens(benchmark::State& state) {
    TweenManager manager;
    std::vector<float> values(kFloatTweens, 0.0f);
    for (float& v : values)
        manager.to(v, 1.0f, kDuration).setEase(Ease::OutQuad).setLoops(-1, LoopType::Restart);
    manager.update(kFrame, kFrame);  // reads the start values
    for (auto _ : state) {
        manager.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    reportPerTween(state, kFloatTweens);
}
BENCHMARK(FloatTweens)->Unit(benchmark::kMicrosecond);

void FloatSetterTweens(benchmark::State& state) {
    TweenManager manager;
    std::vector<float> values(kFloatTweens, 0.0f);
    for (float& v : values) {
        // Both callbacks refer to an element of the vector, so it must not be resized while the
        // manager still updates these tweens. No ease is set here, unlike in FloatTweens, so the
        // manager's default applies.
        manager.to([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kDuration)
            .setLoops(-1, LoopType::Restart);
    }
    manager.update(kFrame, kFrame);
    for (auto _ : state) {
        manager.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    reportPerTween(state, kFloatTweens);
}
BENCHMARK(FloatSetterTweens)->Unit(benchmark::kMicrosecond);

void PathTweens(benchmark::State& state) {
    TweenManager manager;
    std::vector<glm::vec3> positions(kPathTweens, glm::vec3(0.0f));
    engine::tween::PathDesc desc;
    desc.type = engine::tween::PathType::CatmullRom;
    desc.points = {{10, 0, 0}, {10, 5, 10}, {0, 0, 10}, {-5, 2, 5}};
    desc.closed = true;
    for (glm::vec3& p : positions) {
        // Each tween gets its own follower, bound to one element of positions, because the
        // follower is moved into the manager.
        engine::tween::PathFollower follower;
        follower.getPosition = [&p] { return p; };
        follower.setPosition = [&p](const glm::vec3& v) { p = v; };
        manager.path(std::move(follower), desc, kDuration).setLoops(-1, LoopType::Restart);
    }
    manager.update(kFrame, kFrame);
    for (auto _ : state) {
        manager.update(kFrame, kFrame);
        benchmark::DoNotOptimize(positions.data());
    }
    reportPerTween(state, kPathTweens);
}
BENCHMARK(PathTweens)->Unit(benchmark::kMicrosecond);

void TweenyFloatTweens(benchmark::State& state) {
    using FloatTween = tweeny::tween<float>;
    std::vector<FloatTween> tweens;
    tweens.reserve(kFloatTweens);
    std::vector<float> values(kFloatTweens, 0.0f);
    // 60 s becomes 60000 ms, which fits in 16 bits; a kDuration above 65.535 s would not.
    const auto durationMs = static_cast<uint16_t>(kDuration * 1000.0f);
    for (int i = 0; i < kFloatTweens; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(durationMs).via(tweeny::easing::quadraticOut));
    }
    // The float overload of step takes a share of the whole tween, not milliseconds: one frame is
    // 1/3600 of the 60 s.
    const float stepFraction = kFrame / kDuration;
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            // Starts a finished tween again by hand, the counterpart of the Restart loops above,
            // so long runs keep doing real work.
            if (tweens[i].progress() >= 1.0f) tweens[i].seek(0.0f, true);
            values[i] = tweens[i].step(stepFraction, true);
        }
        benchmark::DoNotOptimize(values.data());
    }
    reportPerTween(state, kFloatTweens);
}
BENCHMARK(TweenyFloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.time("FloatTweens");
    const double theirs = reporter.time("TweenyFloatTweens");
    // A time is 0 when a command-line filter left that benchmark out, and then no ratio is
    // printed. Both times are microseconds per frame for the same number of tweens, so 500 against
    // 1000 gives 0.500, and a figure below 1 means this engine is faster.
    if (ours > 0.0 && theirs > 0.0) std::printf("tween ratio ours/tweeny=%.3f\n", ours / theirs);
    benchmark::Shutdown();
    return 0;
}
