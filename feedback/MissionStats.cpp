/*
 * Keeps one file-wide tally of shots, hits, kills and play time. Begin replaces it whole, the
 * Count functions add to it, End freezes its clock, and Summary builds its line from the same
 * getters other callers use.
 */
#include "feedback/MissionStats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.h"

namespace {

struct Tally {
    int shots = 0;
    int hits = 0;
    int kills = 0;
    double startedAt = 0.0;
    double endedAt = 0.0;
    bool ended = false;
};

Tally tally;
engine::StaticReset resetTally{[] { tally = Tally{}; }};

}  // namespace

namespace MissionStats {

void Begin(double now) { tally = Tally{0, 0, 0, now, now, false}; }

void End(double now) {
    // The first End counts; later calls leave the time alone until Begin starts a new tally.
    if (tally.ended) return;
    tally.endedAt = now;
    tally.ended = true;
}

void CountShot() { ++tally.shots; }

void CountHit(bool kill) {
    ++tally.hits;
    if (kill) ++tally.kills;
}

int Shots() { return tally.shots; }
int Hits() { return tally.hits; }
int Kills() { return tally.kills; }

double SecondsPlayed(double now) {
    return std::max(0.0, (tally.ended ? tally.endedAt : now) - tally.startedAt);
}

int AccuracyPercent() {
    if (tally.shots <= 0) return 0;
    // A hit counted after its shot's tally was reset cannot lift accuracy past a whole hit rate.
    const double rate = std::min(1.0, static_cast<double>(tally.hits) / tally.shots);
    // 2 hits in 3 shots give 66.67, rounded to 67.
    return static_cast<int>(std::lround(rate * 100.0));
}

std::string Summary(double now) {
    // Part seconds are dropped, not rounded: 65.9 s becomes 65, shown as 1:05 with the padding
    // zero below.
    const long seconds = std::lround(std::floor(SecondsPlayed(now)));
    const long minutes = seconds / 60;
    const long rest = seconds % 60;
    return "KILLS " + std::to_string(Kills()) + "   TIME " + std::to_string(minutes) + ":" +
           (rest < 10 ? "0" : "") + std::to_string(rest) + "   ACCURACY " +
           std::to_string(AccuracyPercent()) + "%";
}

}  // namespace MissionStats
