#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

// Prints the usual table and remembers each benchmark's CPU time (in its unit) by name, so that
// a program can print its summary lines after the table. With --benchmark_repetitions the
// median of the repetitions is the one remembered.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> times_;
};

// A world for benchmarks: no console output in the measured loop.
inline std::unique_ptr<engine::World> quietWorld() {
    engine::log::setConsole(false);
    return std::make_unique<engine::World>();
}

// Runs one settling frame (first-frame steps, start values), then measures whole frames.
inline void measureFrames(benchmark::State& state, engine::World& world, double frameSeconds) {
    world.tick(frameSeconds);
    for (auto _ : state) world.tick(frameSeconds);
}
