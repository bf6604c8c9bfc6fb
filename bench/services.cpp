// What an analytics event costs the frame that sends it: the line is made on the game's thread
// and written to disk by the log's own writer thread, so a level start or end never waits for
// the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/JsonLinesAnalytics.h"

namespace {

void BM_AnalyticsEventSent(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("seaguard-bench-" + std::to_string(::getpid()) + ".jsonl");
    {
        engine::services::JsonLinesAnalytics analytics(file);
        for (auto _ : state) analytics.logEvent("level_complete", {{"level", "12"}});
        analytics.flush();
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_AnalyticsEventSent);

}  // namespace

BENCHMARK_MAIN();
