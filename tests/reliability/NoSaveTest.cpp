#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Host.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

// Every file under folder with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readText(entry.path());
    return files;
}

std::string names(const std::map<std::string, std::string>& files) {
    std::string all;
    for (const auto& [name, bytes] : files) all += name + " (" + std::to_string(bytes.size()) + " bytes) ";
    return all;
}

// A run with --no-save plays from the saved progress and writes nothing to the data folder: no
// save, no analytics, no log, not even SQLite's -shm, whether the last game stopped cleanly or
// was killed and left its -wal and -shm behind.
TEST(NoSave, ARunThatSavesNothingWritesNothingToTheDataFolder) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "after a killed game" : "after a clean stop");
        TempFolder folder("nosave");
        const fs::path data = folder.path() / "data";
        if (!killed) {
            ASSERT_EQ(runGame({"--headless", "--quiet", "--autoplay", "--levels", "2", "--seed", "1",
                               "--data-dir", data.string()}),
                      app::kExitOk);
        } else {
            const pid_t game = startGame({"--headless", "--quiet", "--autoplay", "--levels", "100", "--seed",
                                          "1", "--data-dir", data.string()});
            ASSERT_TRUE(waitUntil([&] {
                return readText(data / "seaguard.log").find("Autopilot: Mission 2 won") != std::string::npos;
            }));
            ::kill(game, SIGKILL);
            ASSERT_EQ(waitForGame(game), -SIGKILL);
            ASSERT_TRUE(fs::exists(data / "prefs.db-wal"));
        }
        const auto before = filesIn(data);
        const fs::path report = folder.path() / "report.json";
        EXPECT_EQ(runGame({"--headless", "--quiet", "--autoplay", "--levels", "1", "--seed", "2", "--no-save",
                           "--data-dir", data.string(), "--report", report.string()}),
                  app::kExitOk);
        const auto after = filesIn(data);
        EXPECT_EQ(names(after), names(before));
        EXPECT_TRUE(after == before) << "no file of the data folder changed";
        const nlohmann::json account = nlohmann::json::parse(readText(report), nullptr, false);
        EXPECT_EQ(account["levels"][0].value("mission", 0), 3) << "played from the saved progress";
    }
}

}  // namespace
}  // namespace reliability
