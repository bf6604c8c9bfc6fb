#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/replay/ReplayFile.h"

namespace engine {
class Preferences;
class World;
}  // namespace engine

// Keeping a run's input as it happens, and playing it again: the same seed, save, content and
// input on fixed frames give the same run.
namespace app::replay {

// A fingerprint of every file under the content folder (names and bytes), as hex text.
std::string contentHash(const std::filesystem::path& contentFolder);

// The save's values, each keeping its kind.
nlohmann::json saveValues(const engine::Preferences& save);
// Replaces every value of the save with these.
void loadSaveValues(engine::Preferences& save, const nlohmann::json& values);

// What this run starts from, as a replay header: call it once the save holds what the first
// frame will read.
// remoteConfig is the file of remote parameters the run reads ("" for none).
Header startOf(engine::World& world, const Options& options, const std::filesystem::path& remoteConfig);

// Writes the world's input to a replay file as the host feeds it, each event with its frame (with
// --record), and in a window keeps it in memory too, so that the player can keep the session
// after the fact. States: recording (from creation) -> finished (finish(), or destruction).
class Recorder {
public:
    // Nothing when there is nothing to record (a headless run without --record); a --record file
    // that cannot be written is left out with an error line.
    static std::unique_ptr<Recorder> start(engine::World& world, const Options& options,
                                           const std::filesystem::path& remoteConfig);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Before each frame: the last frame's events go to disk.
    void beforeFrame();
    // The length of the frame about to run: headless frames are kept as they are (1/60 s); a
    // window's real ones are rounded to whole microseconds and kept in the file.
    double frameSeconds(double hostSeconds);
    // Writes the end mark with the frames run.
    void finish();
    // Writes the session so far as a replay file in folder (replay-<date>-<time>.sgr); false
    // (with an error line) when it cannot, or when nothing is kept in memory.
    bool keep(const std::filesystem::path& folder) const;

private:
    Recorder(engine::World& world, std::unique_ptr<Writer> writer, std::unique_ptr<Writer> memory,
             std::filesystem::path file);

    engine::World& world_;
    std::unique_ptr<Writer> writer_;
    std::unique_ptr<Writer> memory_;
    std::filesystem::path file_;
    bool headless_ = true;
};

// Reads a replay for --replay and takes its starting choices into options (seed, adverts,
// autopilot, scene); warns when the game's version or content differ. Nothing (with an error
// line) when the file cannot be played at all.
// The remote parameters it was recorded with are written beside the save copy for the run to read.
std::optional<Contents> load(Options& options, const std::filesystem::path& contentFolder,
                             const std::filesystem::path& dataFolder);

// The copy of the save a replay plays on, in the data folder, holding the recorded start; the
// player's own save is never opened for writing.
std::unique_ptr<engine::Preferences> saveCopy(const std::filesystem::path& dataFolder, const Header& header);
// Where that copy is kept.
std::filesystem::path saveCopyFile(const std::filesystem::path& dataFolder);

// Feeds a replay's input to the world frame by frame; the world's own input is shut meanwhile.
// States: playing -> over (past the last frame recorded).
class Player {
public:
    Player(engine::World& world, Contents contents);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Before each frame: feeds the events stamped with it; false once the recorded run is over.
    bool beforeFrame();
    // The length of the frame about to run, as it was recorded (1/60 s for a headless recording).
    double frameSeconds();
    // The frame count the recorded run ended at (the last event's, for a file cut short).
    int64_t lastFrame() const { return lastFrame_; }

private:
    engine::World& world_;
    Contents contents_;
    size_t next_ = 0;
    size_t nextLength_ = 0;
    int64_t micros_ = 0;
    int64_t lastFrame_ = 0;
};

}  // namespace app::replay
