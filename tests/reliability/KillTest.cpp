#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "app/autopilot/Controls.h"
#include "engine/core/Log.h"
#include "engine/input/Feed.h"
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

// Who plays: the autopilot, or a player who opens the settings and flips the vibration switch.
enum class Player { Autopilot, SettingsSwitcher };

// One kind of change the player sees, as the saved values in memory show it after a frame.
struct VisibleChange {
    const char* kind;
    std::string (*read)(engine::Preferences&);
    bool (*happened)(const std::string& before, const std::string& now);
    int kills;  // kills in a row, each right after the next change of this kind
    Player player = Player::Autopilot;
};

// Presses what a player changing a setting would: the settings control, then the switch.
bool switchVibration(engine::World& world, int64_t frame) {
    if (frame % 30 != 29) return true;  // half a second between presses
    for (const char* control : {"ToggleVibration", "OpenSettings"}) {
        if (std::optional<glm::vec2> at = app::autopilot::findButton(world, control)) {
            engine::input::tap(*at);
            return true;
        }
    }
    return true;
}

std::string savedInt(engine::Preferences& p, const char* key) { return std::to_string(p.getInt(key, -1)); }

std::string gunsUnlocked(engine::Preferences& p) {
    std::string guns;
    for (int gun = 0; p.hasKey("VehicleStatusId" + std::to_string(gun)); ++gun)
        if (p.getString("VehicleStatusId" + std::to_string(gun)) == "Unlocked")
            guns += std::to_string(gun) + " ";
    return guns;
}

// Plays the real game with the autopilot on the save in folder and kills itself (SIGKILL, no
// clean stop) right after the first frame in which the change happened: by then the frame has
// been drawn, so the player has seen it. Sends what it saw through the pipe first.
[[noreturn]] void playUntilChangeThenDie(const fs::path& save, const VisibleChange& change, int out) {
    app::registerAllComponents();
    engine::WorldDesc desc;
    desc.preferences = engine::Preferences::open(save);
    engine::World world(std::move(desc));
    app::autopilot::Choices choices;
    choices.visitStore = true;
    app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, 1000, choices);
    const std::string before = change.read(world.preferences());
    if (!world.scenes().loadNow("0")) _exit(3);
    const auto play = [&](int64_t frame) {
        return change.player == Player::Autopilot ? pilot.beforeFrame(world) : switchVibration(world, frame);
    };
    for (int64_t frame = 0; frame < 12 * 60 * 60 * 60 && play(frame); ++frame) {
        world.tick(app::HeadlessHost::kFrameSeconds);
        const std::string now = change.read(world.preferences());
        if (!change.happened(before, now)) continue;
        if (::write(out, now.data(), now.size()) != static_cast<ssize_t>(now.size())) _exit(4);
        ::close(out);
        std::raise(SIGKILL);
    }
    _exit(2);  // the change never came
}

// Every change the player sees is on disk by the end of the frame that shows it: the game is
// killed outright right after each kind of change, again and again, and the next game finds
// every one of them in the save.
TEST(Kill, KilledRightAfterEachVisibleChangeTheChangeIsKept) {
    const VisibleChange changes[] = {
        {"won mission", [](engine::Preferences& p) { return savedInt(p, "LevelNumber"); },
         [](const std::string& a, const std::string& b) { return a != b; }, 4},
        {"coins paid", [](engine::Preferences& p) { return savedInt(p, "Coin"); },
         [](const std::string& a, const std::string& b) { return std::stoi(b) > std::stoi(a); }, 4},
        {"coins spent", [](engine::Preferences& p) { return savedInt(p, "Coin"); },
         [](const std::string& a, const std::string& b) { return std::stoi(b) < std::stoi(a); }, 1},
        {"gun bought or unlocked", gunsUnlocked,
         [](const std::string& a, const std::string& b) { return a != b; }, 2},
        {"gun selected", [](engine::Preferences& p) { return savedInt(p, "SelectedVehicleId"); },
         [](const std::string& a, const std::string& b) { return a != b; }, 2},
        {"progress toward the next gun",
         [](engine::Preferences& p) { return std::to_string(p.getFloat("NumberOfRepetationCount", -1.0f)); },
         [](const std::string& a, const std::string& b) { return a != b; }, 4},
        {"a setting", [](engine::Preferences& p) { return savedInt(p, "settings.vibration"); },
         [](const std::string& a, const std::string& b) { return a != b; }, 3, Player::SettingsSwitcher},
    };
    engine::log::setConsole(false);
    std::string figures;
    for (const VisibleChange& change : changes) {
        SCOPED_TRACE(change.kind);
        TempFolder folder("kill-visible");
        const fs::path save = folder.path() / "data" / "prefs.db";
        {
            // Coins enough for the store's priced gun, so that spending and buying happen early.
            auto seed = engine::Preferences::open(save);
            seed->setInt("Coin", 5000);
            ASSERT_TRUE(seed->save());
        }
        int survived = 0;
        for (int kill = 0; kill < change.kills; ++kill) {
            int ends[2];
            ASSERT_EQ(::pipe(ends), 0);
            const pid_t game = ::fork();
            ASSERT_GE(game, 0);
            if (game == 0) {
                ::close(ends[0]);
                playUntilChangeThenDie(save, change, ends[1]);
            }
            ::close(ends[1]);
            std::string seen;
            char buffer[256];
            for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, size_t(n));
            ::close(ends[0]);
            int status = 0;
            ASSERT_EQ(::waitpid(game, &status, 0), game);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "kill " << kill << ": the game ended by itself with " << WEXITSTATUS(status);
            auto next = engine::Preferences::open(save);
            EXPECT_EQ(change.read(*next), seen) << "kill " << kill;
            survived += change.read(*next) == seen ? 1 : 0;
        }
        figures += std::string(change.kind) + " " + std::to_string(survived) + "/" +
                   std::to_string(change.kills) + "; ";
    }
    engine::log::setConsole(true);
    std::printf("kills right after a visible change, kept: %s\n", figures.c_str());
}

// The program itself, killed the moment its log says a mission was won: the next game starts
// at the next mission.
TEST(Kill, KilledRightAfterAWonMissionTheNextGameStartsPastIt) {
    TempFolder folder("kill-won");
    const fs::path data = folder.path() / "data";
    const fs::path log = data / "seaguard.log";
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int before = readSave(data / "prefs.db").levelNumber;
        const std::string won = "Autopilot: Mission " + std::to_string(before + 1) + " won";
        const pid_t game = startGame({"--headless", "--quiet", "--autoplay", "--levels", "100", "--seed",
                                      std::to_string(round), "--data-dir", data.string()});
        ASSERT_GT(game, 0);
        const bool sawWin = waitUntil([&] { return readText(log).find(won) != std::string::npos; }, 60.0);
        ::kill(game, SIGKILL);
        EXPECT_EQ(waitForGame(game), -SIGKILL);
        ASSERT_TRUE(sawWin);
        const SaveOnDisk save = readSave(data / "prefs.db");
        EXPECT_EQ(save.check, "ok");
        EXPECT_GE(save.levelNumber, before + 1) << "Mission " << before + 1 << " was won before the kill";
    }
}

}  // namespace
}  // namespace reliability
