#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "app/Host.h"
#include "engine/core/Preferences.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

// The mission number of the last "Autopilot: Mission N won" line of a log, or 0.
int lastWonMission(const std::string& log) {
    int last = 0;
    for (size_t at = log.find("Autopilot: Mission "); at != std::string::npos;
         at = log.find("Autopilot: Mission ", at + 1)) {
        const size_t number = at + std::string("Autopilot: Mission ").size();
        const size_t end = log.find(' ', number);
        if (log.compare(end, 5, " won ") == 0) last = std::stoi(log.substr(number, end - number));
    }
    return last;
}

// A logout or a closed terminal stops the game with a signal: it quits as if its window had
// closed, and every level won so far is in the save.
TEST(StopSignal, TermIntAndHangUpSaveAndQuitCleanly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder("signal");
        const fs::path data = folder.path() / "data";
        const pid_t game =
            startGame({"--headless", "--autoplay", "--levels", "100000", "--data-dir", data.string()});
        ASSERT_GT(game, 0);
        ASSERT_TRUE(waitUntil([&] { return lastWonMission(readText(data / "seaguard.log")) >= 3; }));
        ::kill(game, signal);
        EXPECT_EQ(waitForGame(game), app::kExitOk);
        const std::string log = readText(data / "seaguard.log");
        EXPECT_NE(log.find("Stopped by signal " + std::to_string(signal) + "; progress saved"),
                  std::string::npos);
        EXPECT_GE(engine::Preferences::open(data / "prefs.db")->getInt("LevelNumber"), lastWonMission(log));
    }
}

}  // namespace
}  // namespace reliability
