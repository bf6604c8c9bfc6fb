#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <string>
#include <vector>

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
        auto saved = engine::Preferences::open(data / "prefs.db");
        EXPECT_GE(saved->getInt("LevelNumber"), lastWonMission(log));
        EXPECT_GT(saved->getInt("_game_timeInGame"), 0) << "the clean stop saves the unseen counters too";
    }
}

// Starts the game with the stop signals blocked, as a launcher that waits on signals itself may
// leave them, and sends it a SIGTERM at once: it waits for the game until the game's own code
// takes it, however early that is.
TEST(StopSignal, ASignalSentBeforeTheGameCouldTakeItStillStopsItCleanly) {
    TempFolder folder("early-signal");
    const fs::path data = folder.path() / "data";
    std::vector<std::string> words{
        SEAGUARD_GAME_PROGRAM, "--headless", "--quiet", "--frames", "20000", "--seed", "1",
        "--data-dir",          data.string()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, signal);
    posix_spawnattr_setsigmask(&attributes, &stops);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t game = -1;
    ASSERT_EQ(posix_spawn(&game, argv[0], nullptr, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    ::kill(game, SIGTERM);
    EXPECT_EQ(waitForGame(game), app::kExitOk);
    const std::string log = readText(data / "seaguard.log");
    EXPECT_NE(log.find("Stopped by signal " + std::to_string(SIGTERM) + "; progress saved"),
              std::string::npos);
    EXPECT_EQ(log.find("Headless run ended after 20000 frames"), std::string::npos) << "it stopped at once";
}

}  // namespace
}  // namespace reliability
