#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app::autopilot {

// What happened in one level the autopilot played.
struct LevelResult {
    int mission = 0;
    std::string outcome;  // "won", "lost" or "unfinished"
    double gameSeconds = 0.0;
    int shots = 0;
    int kills = 0;
    float playerHealth = 0.0f;
    // The gun played.
    int gun = 0;
    // Revive offers taken.
    int revives = 0;
    // Coins the level's end paid, the balance after it, and the saved progress toward the
    // next store gun (won levels).
    int reward = 0;
    int coins = 0;
    float unlockProgress = 0.0f;
};

// The autopilot's account of a run: one entry a level, and the totals.
struct Report {
    std::vector<LevelResult> levels;
    // The store's guns the player owns at the end, by id.
    std::vector<int> gunsOwned;
    // The run's random seed: --seed with it plays the same run again.
    uint64_t seed = 0;
    // Why the run could not go on ("" when it could).
    std::string failure;
    // Why the run's progress is not all on disk at its end ("" when it is), and how many of its
    // saves failed on the way (a full disk).
    std::string saveProblem;
    int failedSaves = 0;

    // The run as a table for the console.
    std::string table() const;
    // The run as JSON text: indented by `indent` spaces a level, or on one line for -1.
    std::string json(int indent = -1) const;
    // The run as JSON, written to a file; false (with an error line) when it cannot be written.
    bool writeJson(const std::filesystem::path& file) const;
};

}  // namespace app::autopilot
