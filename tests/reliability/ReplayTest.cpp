#include <gtest/gtest.h>

#include <csignal>

#include "ReliabilityFixture.h"
#include "app/replay/Recording.h"
#include "app/replay/ReplayFile.h"
#include "engine/core/Log.h"

namespace reliability {
namespace {

// The save a run left, every value with its kind, as text to compare.
std::string savedValues(const fs::path& database) {
    engine::log::setConsole(false);
    std::unique_ptr<engine::Preferences> save = engine::Preferences::openWithoutSaving(database);
    return app::replay::saveValues(*save).dump();
}

// A recorded autopilot run of two missions, played back headless, ends in the same report and the
// same save, with every gun; the player's own save in the replay's data folder is never written.
TEST(Replay, AReplayOfAnAutopilotRunEndsInTheSameReportAndSave) {
    for (const int gun : {0, 1, 2, 3}) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        TempFolder recorded("record");
        TempFolder replayed("replay");
        const fs::path file = recorded.path() / "run.sgr";
        const std::string seed = std::to_string(40 + gun);
        ASSERT_EQ(runGame({"--headless", "--autoplay", "--levels", "2", "--gun", std::to_string(gun),
                           "--seed", seed, "--data-dir", recorded.path().string(), "--record", file.string(),
                           "--report", (recorded.path() / "report.json").string()}),
                  0);
        ASSERT_EQ(runGame({"--headless", "--replay", file.string(), "--data-dir", replayed.path().string(),
                           "--report", (replayed.path() / "report.json").string()}),
                  0);
        const std::string report = readText(recorded.path() / "report.json");
        EXPECT_NE(report.find("\"levels\""), std::string::npos);
        EXPECT_EQ(readText(replayed.path() / "report.json"), report);
        EXPECT_EQ(savedValues(replayed.path() / "replay-save.db"), savedValues(recorded.path() / "prefs.db"));
        EXPECT_FALSE(fs::exists(replayed.path() / "prefs.db"));
    }
}

// A recording killed mid-run keeps what was played up to the last frame or so, and plays.
TEST(Replay, ARecordingKilledMidRunStillPlays) {
    TempFolder folder("killed");
    const fs::path file = folder.path() / "run.sgr";
    const pid_t game = startGame({"--headless", "--autoplay", "--levels", "50", "--seed", "3", "--data-dir",
                                  folder.path().string(), "--record", file.string()});
    ASSERT_TRUE(waitUntil([&] { return fs::exists(file) && fs::file_size(file) > 4000; }));
    ::kill(game, SIGKILL);
    ASSERT_EQ(waitForGame(game), -SIGKILL);
    std::string error;
    const auto contents = app::replay::read(file, error);
    ASSERT_TRUE(contents) << error;
    EXPECT_FALSE(contents->frames);
    EXPECT_GT(contents->events.size(), 100u);
    TempFolder replayed("killed-replay");
    // However far the autopilot that watches it got, the cut-short run plays to its end.
    const int code = runGame({"--headless", "--replay", file.string(), "--data-dir", replayed.path().string(),
                              "--log-file", (replayed.path() / "log.txt").string()});
    EXPECT_TRUE(code == 0 || code == 1) << code;
    const std::string log = readText(replayed.path() / "log.txt");
    EXPECT_NE(log.find("has no end mark"), std::string::npos) << log;
}

// A replay of other content or another version says so, and plays all the same; a file that is
// no replay says why and stops.
TEST(Replay, ADifferentVersionOrContentWarnsAndPlaysAnyway) {
    TempFolder folder("drift");
    const fs::path file = folder.path() / "run.sgr";
    ASSERT_EQ(runGame({"--headless", "--frames", "30", "--seed", "5", "--data-dir", folder.path().string(),
                       "--record", file.string()}),
              0);
    std::string error;
    auto contents = app::replay::read(file, error);
    ASSERT_TRUE(contents) << error;
    app::replay::Header header = contents->header;
    header.version = "0.0.1";
    header.contentHash = "0123456789abcdef";
    writeText(folder.path() / "drift.sgr", app::replay::encodeHeader(header));
    const fs::path log = folder.path() / "replay.log";
    const std::string playerSave = readText(folder.path() / "prefs.db");
    EXPECT_EQ(runGame({"--headless", "--replay", (folder.path() / "drift.sgr").string(), "--data-dir",
                       folder.path().string(), "--log-file", log.string()}),
              0);
    const std::string text = readText(log);
    EXPECT_NE(text.find("recorded by version 0.0.1"), std::string::npos) << text;
    EXPECT_NE(text.find("recorded with other content"), std::string::npos) << text;
    EXPECT_EQ(readText(folder.path() / "prefs.db"), playerSave);

    writeText(folder.path() / "junk.sgr", "SGREPLAY\x01garbage");
    EXPECT_EQ(runGame({"--headless", "--replay", (folder.path() / "junk.sgr").string(), "--data-dir",
                       folder.path().string(), "--log-file", log.string()}),
              1);
    EXPECT_NE(readText(log).find("cannot be played: damaged at byte"), std::string::npos);
}

}  // namespace
}  // namespace reliability
