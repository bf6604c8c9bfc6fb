#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

// What a save holds after a kill, read the way the next game would (replaying the log).
struct SaveOnDisk {
    std::string check;    // "ok" when quick_check finds nothing wrong
    int levelNumber = 0;  // the saved "LevelNumber"
};

SaveOnDisk readSave(const fs::path& file) {
    SaveOnDisk save;
    if (!fs::exists(file)) return {"ok", 0};
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            save.check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'LevelNumber'", -1, &s,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            save.levelNumber = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return save;
}

// The game is killed outright at random moments while the autopilot wins level after level
// and the game saves: the save is never damaged and the level counter never goes back.
TEST(Kill, KilledAtRandomMomentsTheSaveStaysWholeAndNeverGoesBack) {
    constexpr int kKills = 300;
    TempFolder folder("kill");
    const fs::path data = folder.path() / "data";
    // Most games die while they start and open the save; every tenth lives up to twice as long as
    // a start and a won level take on this machine (and build), so that progress is saved too.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(
        runGame({"--headless", "--quiet", "--autoplay", "--data-dir", (folder.path() / "timing").string()}),
        0);
    const auto levelTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::mt19937 random(16);
    std::uniform_int_distribution<int> shortLife(1, static_cast<int>(levelTime / 2) + 1);  // milliseconds
    std::uniform_int_distribution<int> longLife(1, static_cast<int>(2 * levelTime) + 1);
    // A slow (sanitizer) build on a busy machine stops early rather than run for many minutes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int saved = 0;
    int killedWhileRunning = 0;
    int kills = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        const pid_t game = startGame(
            {"--headless", "--quiet", "--autoplay", "--levels", "100000", "--data-dir", data.string()});
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(kills % 10 == 9 ? longLife(random) : shortLife(random)));
        ::kill(game, SIGKILL);
        if (waitForGame(game) == -SIGKILL) ++killedWhileRunning;
        const SaveOnDisk save = readSave(data / "prefs.db");
        ASSERT_EQ(save.check, "ok") << "after kill " << kills;
        ASSERT_GE(save.levelNumber, saved) << "after kill " << kills;
        saved = save.levelNumber;
    }
    EXPECT_GE(kills, 50);
    EXPECT_EQ(killedWhileRunning, kills);
    EXPECT_GT(saved, 0) << "the games made progress between the kills";
    std::printf("%d kills survived; \"LevelNumber\" reached %d\n", killedWhileRunning, saved);
}

}  // namespace
}  // namespace reliability
