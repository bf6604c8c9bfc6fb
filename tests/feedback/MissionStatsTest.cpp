/*
 * Checks the mission tally, which is reached through static calls and so carries over from one
 * case to the next until Begin starts it afresh. A table compares the summary text, and the lines
 * after it check the clock while running, after a repeated end and after a restart.
 */
#include <gtest/gtest.h>

#include "feedback/MissionStats.h"
#include "tests/support/TestWorld.h"

namespace {

// The tally the fail panel shows: kills, the time from the start of play to the outcome and
// hits per shot.
TEST(MissionStats, CountsKillsTimeAndAccuracyFromTheStartOfPlayToTheOutcome) {
    engine::test::TestWorld tw;
    struct Case {
        const char* what;
        int shots, hits, kills;
        double playedSeconds;
        const char* summary;
    };
    const Case cases[] = {
        {"no shot fired", 0, 0, 0, 0.0, "KILLS 0   TIME 0:00   ACCURACY 0%"},
        {"three of five, two of them kills", 5, 3, 2, 65.4, "KILLS 2   TIME 1:05   ACCURACY 60%"},
        {"two of three rounds to the nearest percent", 3, 2, 1, 9.99, "KILLS 1   TIME 0:09   ACCURACY 67%"},
        {"every shot a kill", 4, 4, 4, 600.0, "KILLS 4   TIME 10:00   ACCURACY 100%"},
    };
    for (const Case& c : cases) {
        MissionStats::Begin(100.0);
        for (int i = 0; i < c.shots; ++i) MissionStats::CountShot();
        // The first hits are the kills: three hits with two kills count as kill, kill, plain hit.
        for (int i = 0; i < c.hits; ++i) MissionStats::CountHit(i < c.kills);
        MissionStats::End(100.0 + c.playedSeconds);
        EXPECT_EQ(MissionStats::Summary(100.0 + c.playedSeconds + 30.0), c.summary)
            << c.what << ": the clock stopped at the outcome";
    }

    MissionStats::Begin(10.0);
    EXPECT_DOUBLE_EQ(MissionStats::SecondsPlayed(12.5), 2.5) << "running: up to now";
    MissionStats::End(20.0);
    // The second end is ignored, which keeps 20 - 10 = 10 seconds and not 15.
    MissionStats::End(25.0);
    EXPECT_DOUBLE_EQ(MissionStats::SecondsPlayed(40.0), 10.0) << "the first outcome stops the clock";
    EXPECT_EQ(MissionStats::Kills(), 0) << "a new start empties the tally";
}

}  // namespace
