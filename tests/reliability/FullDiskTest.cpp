#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CleanStop.h"
#include "app/Host.h"
#include "app/SaveNotice.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/reliability/RecordingVfs.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

using engine::Preferences;
using engine::log::Level;

constexpr const char* kFullNotice = "progress not saved: the disk is full";

std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

// The real game, its notice and the autopilot, on a save in a folder: played level by level.
class GameOnDisk {
public:
    explicit GameOnDisk(const fs::path& save)
        : world_(describe(save)), pilot_(app::autopilot::Mode::Play, 1000) {
        app::showSaveNotice(world_);
        loaded_ = world_.scenes().loadNow("0");
    }

    // Plays until count more levels are over, or until stop() holds after a frame.
    void play(int count, const std::function<bool()>& stop = {}) {
        const size_t target = pilot_.report().levels.size() + static_cast<size_t>(count);
        for (int64_t frame = 0; loaded_ && frame < int64_t(count) * 60 * 60 * 12; ++frame) {
            if (!pilot_.beforeFrame(world_)) return;
            world_.tick(app::HeadlessHost::kFrameSeconds);
            if (pilot_.report().levels.size() >= target || (stop && stop())) return;
        }
    }

    Preferences& preferences() { return world_.preferences(); }
    int levelsPlayed() const { return static_cast<int>(pilot_.report().levels.size()); }
    // What the notice in the corner of the screen says.
    std::string notice() {
        engine::SceneObject* text = world_.findObject("SaveNotice/Text");
        engine::Text* label = text ? text->get<engine::Text>() : nullptr;
        return label ? label->text : "(no notice on screen)";
    }

private:
    static engine::WorldDesc describe(const fs::path& save) {
        app::registerAllComponents();
        engine::WorldDesc desc;
        desc.preferences = Preferences::open(save);
        return desc;
    }

    engine::World world_;
    app::autopilot::Autopilot pilot_;
    bool loaded_ = false;
};

// A save that needs more room than the disk has left, at one fill point after another: the
// failure is told once (log and saveProblem) however often it is tried again, every change stays
// in memory, what reached the disk before stays readable, the log beside the save never grows
// past the disk, and once there is room the next change saves everything.
TEST(FullDisk, EachFillPointIsToldOnceAndSavedWithTheNextChangeOnceThereIsRoom) {
    engine::log::setConsole(false);
    std::string figures;
    for (int64_t disk : {16 * 1024, 20 * 1024, 24 * 1024, 32 * 1024, 48 * 1024, 64 * 1024}) {
        SCOPED_TRACE(std::to_string(disk) + " bytes of disk");
        TempFolder folder("fulldisk");
        const fs::path save = folder.path() / "data" / "prefs.db";
        RecordingVfs vfs;
        vfs.setDiskSize(disk);
        engine::log::Capture capture;
        auto prefs = Preferences::open(save);
        ASSERT_TRUE(prefs->isPersistent()) << capture.lines().front().text;
        // An inventory that grows by a kilobyte a mission, as saved JSON can.
        int mission = 1;
        double clock = 0.0;
        for (; mission < 200 && prefs->saveProblem().empty(); ++mission) {
            prefs->setInt("LevelNumber", mission);
            prefs->setString("player.inventory", std::string(1024 * mission, 'i'));
            prefs->autosave(clock += 1.0);
        }
        ASSERT_EQ(prefs->saveProblem(), "the disk is full");
        const int lastSaved = Preferences::open(save)->getInt("LevelNumber");
        EXPECT_EQ(lastSaved, mission - 2) << "every save before the full one is on disk";
        for (int more = 0; more < 3; ++more) {
            prefs->setInt("Coin", more);
            prefs->autosave(clock += 1.0);
        }
        EXPECT_EQ(prefs->failedSaves(), 4) << "tried again with each change";
        EXPECT_EQ(capture.count("progress not saved: the disk is full"), 1u) << "told once";
        EXPECT_FALSE(prefs->allSaved());
        EXPECT_LE(sizeOf(save) + sizeOf(save.string() + "-wal"), static_cast<std::uintmax_t>(disk));
        EXPECT_EQ(Preferences::open(save)->getInt("LevelNumber"), lastSaved) << "the disk keeps what it had";

        vfs.setDiskSize(0);  // room again
        prefs->setInt("Coin", 99);
        prefs->autosave(clock += 0.016);
        EXPECT_EQ(prefs->saveProblem(), "");
        EXPECT_TRUE(prefs->allSaved());
        EXPECT_TRUE(capture.contains(Level::Info, "saved to " + save.string() + " again"));
        auto reopened = Preferences::open(save);
        EXPECT_EQ(reopened->getInt("LevelNumber"), mission - 1);
        EXPECT_EQ(reopened->getInt("Coin"), 99);
        EXPECT_EQ(reopened->getString("player.inventory").size(), size_t(1024 * (mission - 1)));
        figures += std::to_string(disk / 1024) + " KB full at save " + std::to_string(mission - 1) + "; ";
    }
    engine::log::setConsole(true);
    std::printf("fill points: %s\n", figures.c_str());
}

// The disk fills while the game plays: the save needs no new room (its log is folded in after
// every save and written over again), so saving goes on and nothing is lost. On a disk with no
// room to start the save at all, the player is told on screen and the clean stop says so.
TEST(FullDisk, TheGameSavesOnWhenTheDiskFillsAndSaysSoWhenThereWasNoRoomToStart) {
    engine::log::setConsole(false);
    for (int filledAfter : {1, 2, 3}) {
        SCOPED_TRACE("the disk filled after " + std::to_string(filledAfter) + " levels");
        TempFolder folder("fullgame");
        const fs::path save = folder.path() / "data" / "prefs.db";
        RecordingVfs vfs;
        GameOnDisk game(save);
        game.play(filledAfter);
        vfs.setDiskSize(int64_t(sizeOf(save) + sizeOf(save.string() + "-wal")));
        game.play(2);
        EXPECT_EQ(game.preferences().saveProblem(), "");
        EXPECT_EQ(game.preferences().failedSaves(), 0);
        EXPECT_EQ(game.notice(), "");
        const int level = game.preferences().getInt("LevelNumber");
        EXPECT_GE(level, filledAfter + 1);
        EXPECT_EQ(Preferences::open(save)->getInt("LevelNumber"), level);
    }
    TempFolder folder("nogame");
    RecordingVfs vfs;
    vfs.setDiskSize(4 * 1024);
    engine::log::Capture capture;
    GameOnDisk game(folder.path() / "data" / "prefs.db");
    game.play(1);
    EXPECT_FALSE(game.preferences().isPersistent());
    EXPECT_TRUE(capture.contains(Level::Error, "disk is full"));
    EXPECT_EQ(game.notice(), kFullNotice);
    EXPECT_FALSE(app::saveAtCleanStop(game.preferences()));
    EXPECT_TRUE(capture.contains(Level::Error, "Progress not saved: the disk is full"));
    engine::log::setConsole(true);
}

// A small file system of its own (tmpfs), for the game program; unmounted when it goes.
class SmallDisk {
public:
    SmallDisk(const fs::path& where, const std::string& size) : where_(where) {
        fs::create_directories(where);
        const std::string options = "size=" + size + ",mode=0777";
        if (::mount("seaguard-test", where.c_str(), "tmpfs", 0, options.c_str()) != 0)
            problem_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (problem_.empty()) ::umount2(where_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Why it could not be mounted ("" when it is).
    const std::string& problem() const { return problem_; }

    // Fills every byte left with a file of its own; empty() gives the room back.
    void fill() {
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    void empty() { fs::remove(where_ / "filler"); }

private:
    fs::path where_;
    std::string problem_;
};

// The game program on a real small disk with no room left: the run says so on the way, in its
// report and with exit code 5. The log and the report live on another disk.
TEST(FullDisk, TheGameOnAFullSmallDiskSaysSoAndExitsWithCode5) {
    TempFolder folder("smalldisk");
    SmallDisk disk(folder.path() / "disk", "256k");
    if (!disk.problem().empty())
        GTEST_SKIP() << "cannot mount a small file system here (" << disk.problem()
                     << "); the tests over a filling SQLite file system cover the same behaviour";
    fs::create_directories(folder.path() / "disk" / "data");
    disk.fill();
    const fs::path log = folder.path() / "game.log";
    const fs::path report = folder.path() / "report.json";
    const int exitCode = runGame({"--headless", "--quiet", "--autoplay", "--levels", "2", "--seed", "1",
                                  "--data-dir", (folder.path() / "disk" / "data").string(), "--log-file",
                                  log.string(), "--report", report.string()});
    EXPECT_EQ(exitCode, app::kExitNotSaved);
    const nlohmann::json account = nlohmann::json::parse(readText(report), nullptr, false);
    EXPECT_EQ(account.value("saved", true), false);
    EXPECT_EQ(account.value("saveProblem", ""), "the disk is full");
    EXPECT_EQ(account["levels"].size(), 2u) << "play went on";
    EXPECT_NE(readText(log).find("Progress not saved: the disk is full"), std::string::npos);
}

}  // namespace
}  // namespace reliability
