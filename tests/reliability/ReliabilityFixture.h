#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/Registration.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace reliability {

namespace fs = std::filesystem;

// The content folder the tests were built with.
inline fs::path contentSource() { return std::getenv("SEAGUARD_CONTENT_DIR"); }

inline std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

inline void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Makes a file or folder read-only even for root, who writes through permission bits: the
// immutable flag holds for everyone.
inline void setReadOnly(const fs::path& path, bool readOnly) {
    std::error_code ec;
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, writable, readOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
    if (geteuid() != 0) return;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = readOnly ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

// A fresh folder of its own, removed (read-only marks and all) at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& what) {
        std::random_device seed;
        path_ = fs::temp_directory_path() /
                ("seaguard-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            setReadOnly(it->path(), false);
        setReadOnly(path_, false);
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A copy of the game's content in folder/content, to damage one file of.
inline fs::path copyContent(const fs::path& folder) {
    const fs::path copy = folder / "content";
    fs::copy(contentSource(), copy, fs::copy_options::recursive);
    return copy;
}

// Runs the game headless from the boot scene for frames 1/60 s frames, as `seaguard --headless
// --frames N` does; returns its exit code.
inline int playHeadless(const fs::path& contentDir, int64_t frames,
                        std::unique_ptr<engine::Preferences> preferences = nullptr) {
    app::registerAllComponents();
    engine::WorldDesc desc;
    desc.contentDir = contentDir;
    desc.preferences = std::move(preferences);
    engine::World world(std::move(desc));
    if (!world.scenes().loadNow("0")) return app::kExitFailed;
    app::HeadlessHost host(world);
    app::Options options;
    options.headless = true;
    options.frames = frames;
    return host.run(options);
}

// What a run of the autopilot left behind.
struct PlayedLevels {
    app::autopilot::Report report;
    int levelNumber = 0;  // the saved "LevelNumber" at the end
};

// Plays levels of the real game with the autopilot, on the given preferences (in memory when
// none are given).
inline PlayedLevels playLevels(int levels, std::unique_ptr<engine::Preferences> preferences = nullptr,
                               const fs::path& contentDir = {}) {
    app::registerAllComponents();
    engine::WorldDesc desc;
    desc.contentDir = contentDir;
    desc.preferences = std::move(preferences);
    engine::World world(std::move(desc));
    app::autopilot::Autopilot pilot(app::autopilot::Mode::Play, levels);
    if (world.scenes().loadNow("0")) {
        const int64_t frames = static_cast<int64_t>(levels) * 60 * 60 * 12;
        for (int64_t frame = 0; frame < frames && pilot.beforeFrame(world); ++frame)
            world.tick(app::HeadlessHost::kFrameSeconds);
    }
    return {pilot.report(), world.preferences().getInt("LevelNumber", 0)};
}

// Starts the game program with these arguments, its console output thrown away; the process id.
// A run given no --seed gets seed 1, so that a test plays the same run every time.
inline pid_t startGame(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{SEAGUARD_GAME_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    if (std::find(arguments.begin(), arguments.end(), "--seed") == arguments.end())
        words.insert(words.end(), {"--seed", "1"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for a started game: its exit code, or minus the signal that ended it.
inline int waitForGame(pid_t pid) {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1000;
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Runs the game program to its end; its exit code.
inline int runGame(const std::vector<std::string>& arguments) { return waitForGame(startGame(arguments)); }

// Waits up to seconds of real time for done() to hold.
inline bool waitUntil(const std::function<bool()>& done, double seconds = 20.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace reliability
