/*
 * Checks that one data folder serves one saving game at a time. The first test takes the lock
 * twice inside one process; the second starts real game processes on a shared folder and judges
 * them by exit code, log text and the save left behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "app/DataFolderLock.h"
#include "app/Host.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheSecondIsToldWho) {
    TempFolder folder("lock");
    {
        app::DataFolderLock first(folder.path() / "data");
        ASSERT_TRUE(first.isHeld()) << first.reason();
        // The lock conflicts even within one process, so the holder named in the reason is this
        // test's own process id.
        app::DataFolderLock second(folder.path() / "data");
        EXPECT_FALSE(second.isHeld());
        EXPECT_TRUE(second.isInUse());
        EXPECT_EQ(second.reason(),
                  "in use by another running Seaguard (process " + std::to_string(::getpid()) + ")");
    }
    app::DataFolderLock afterwards(folder.path() / "data");
    EXPECT_TRUE(afterwards.isHeld()) << "released with its holder";
}

// Two games on one save would each write their own progress over the other's: the second game
// says the folder is in use and stops, or plays without saving when asked; a killed game leaves
// the folder free.
TEST(DataFolderLock, ASecondGameOnTheSameFolderStopsOrPlaysWithoutSaving) {
    TempFolder folder("lock");
    const std::string data = (folder.path() / "data").string();
    const fs::path log = folder.path() / "data" / "seaguard.log";
    const pid_t first = startGame({"--headless", "--quiet", "--data-dir", data});
    ASSERT_GT(first, 0);
    // The second game must not start before the first is up, or it could take the folder itself.
    ASSERT_TRUE(waitUntil([&] { return readText(log).find("Loading scene") != std::string::npos; }));

    EXPECT_EQ(runGame({"--headless", "--quiet", "--frames", "10", "--data-dir", data}),
              app::kExitDataFolderInUse);
    EXPECT_NE(
        readText(log).find("is in use by another running Seaguard (process " + std::to_string(first) + ")"),
        std::string::npos);
    // The first game still holds the folder here, yet this run must succeed because it does not
    // save.
    EXPECT_EQ(
        runGame({"--headless", "--quiet", "--autoplay", "--levels", "1", "--no-save", "--data-dir", data}),
        app::kExitOk);

    ::kill(first, SIGKILL);
    EXPECT_EQ(waitForGame(first), -SIGKILL);
    // The first game ran without autoplay, so a level number above 0 could only have come from the
    // run that was told not to save.
    EXPECT_EQ(engine::Preferences::open(folder.path() / "data" / "prefs.db")->getInt("LevelNumber"), 0)
        << "the game without saving won a level and wrote nothing";
    EXPECT_EQ(runGame({"--headless", "--quiet", "--frames", "10", "--data-dir", data}), app::kExitOk)
        << "a killed game leaves the folder free";
}

}  // namespace
}  // namespace reliability
