#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "tests/reliability/RecordingVfs.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

using engine::Preferences;

// The power goes off right after each sync of a run of saves, and the disk keeps only what was
// synced: every save that had returned by then is there, and the file is never damaged.
TEST(PowerCut, EverySaveThatReturnedSurvivesACutAtEverySyncPoint) {
    TempFolder folder("powercut");
    const fs::path db = folder.path() / "data" / "prefs.db";
    // (events recorded when save() returned, the level saved)
    std::vector<std::pair<size_t, int>> acknowledged;
    std::vector<RecordingVfs::Event> events;
    std::map<size_t, std::map<std::string, std::string>> disks;
    {
        RecordingVfs vfs;
        {
            auto prefs = Preferences::open(db);
            for (int level = 1; level <= 24; ++level) {
                prefs->setInt("LevelNumber", level);
                // Values of a few pages each, so that saves touch many pages and grow the file.
                prefs->setString("Progress" + std::to_string(level % 4),
                                 std::string(3000 + 100 * level, 'a'));
                if (level % 6 == 0) prefs->deleteKey("Progress" + std::to_string((level + 1) % 4));
                ASSERT_TRUE(prefs->save());
                acknowledged.emplace_back(vfs.events().size(), level);
            }
        }
        for (size_t cut : vfs.syncPoints()) disks[cut] = vfs.diskAfterCut(cut);
    }
    ASSERT_GT(disks.size(), 24u) << "every save syncs";

    engine::log::setConsole(false);
    int cutsChecked = 0;
    for (const auto& [cut, disk] : disks) {
        SCOPED_TRACE("power cut after event " + std::to_string(cut));
        TempFolder after("powercut-after");
        for (const auto& [file, bytes] : disk) writeText(after.path() / fs::path(file).filename(), bytes);
        int expected = 0;
        for (const auto& [returnedAt, level] : acknowledged)
            if (returnedAt <= cut + 1) expected = level;

        engine::log::Capture capture;
        auto prefs = Preferences::open(after.path() / "prefs.db");
        EXPECT_FALSE(capture.contains("damaged")) << capture.lines().front().text;
        EXPECT_GE(prefs->getInt("LevelNumber"), expected);
        ++cutsChecked;
    }
    engine::log::setConsole(true);
    std::printf("%d sync points cut, %zu saves acknowledged\n", cutsChecked, acknowledged.size());
}

}  // namespace
}  // namespace reliability
