#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's saved preferences: int, float and string values by key. Values live in memory and
// are written to one SQLite database file: every change the player may see is committed (one
// durable transaction, synchronous=FULL) by the autosave() at the end of the frame that made it,
// so before that frame is shown; counters the player never sees (play time) ride along with the
// next such commit or are written autosaveInterval later. Each commit is followed by a checkpoint,
// so the write-ahead log stays the size of one commit.
// A key keeps the type it was last written with. Reading it as a number when it holds text that
// reads cleanly as one gives that number; any other value of the wrong kind gives the default,
// with one warning, and the save as it was is copied to prefs.db.damaged-<time> first, since the
// next write of the key replaces the old value.
// Never throws: a damaged database is moved aside (with a warning) and play goes on with
// defaults; a log (-wal) that does not fit the database is moved aside and the database kept; a
// database that can be read but not written (a read-only file or folder) gives its values and
// keeps every change in memory (with one warning); one that cannot be opened at all leaves the
// values in memory (with an error line). A save that fails (a full disk) is logged once, told
// through saveProblem(), and tried again with the next change. Nothing is written when the
// store is destroyed: the game saves explicitly at its clean stop. Not thread-safe: use it from
// the game's thread.
class Preferences {
public:
    // A store saved in databaseFile (folders are created as needed).
    static std::unique_ptr<Preferences> open(const std::filesystem::path& databaseFile);
    // A store with no file at all, for tests and the headless host.
    static std::unique_ptr<Preferences> inMemory();
    // The values saved in databaseFile, kept in memory: nothing is ever written back, and nothing
    // is created in its folder.
    static std::unique_ptr<Preferences> openWithoutSaving(const std::filesystem::path& databaseFile);

    // Closes the database without saving (a pending change is logged as lost); cannot throw.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The value under key, or defaultValue when the key is missing or holds another kind of value
    // (a number read from text that reads cleanly as one excepted).
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    // Stores a value under key, replacing any value of any type; committed at the end of the frame.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Stores a counter the player never sees (seconds of play time): written with the next commit
    // of a change the player sees, or autosaveInterval after the last write at the latest.
    void setUnseenInt(std::string_view key, int value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the changes to the database now; when it returns true they survive a kill or a power
    // cut. False when the write failed (logged; the changes stay pending and are tried again) and
    // for a database that can only be read.
    bool save();
    // Called at the end of every frame with seconds of real time: commits the frame's changes that
    // the player may see at once, and counters the player never sees when autosaveInterval has
    // passed since the last write. After a failed write, the next try waits for a new change or
    // for autosaveInterval.
    void autosave(double realTimeSeconds);

    // Why the changes could not be saved ("the disk is full"), or empty while saving works.
    const std::string& saveProblem() const;
    // Writes that failed since the store was opened.
    int failedSaves() const;
    // Whether nothing is waiting to be written (always true for a store that writes nothing).
    bool allSaved() const;
    // Runs after every committed write (the browser build copies its file system out there).
    void setAfterCommit(std::function<void()> hook);

    // Every key, sorted, for tests and debugging.
    std::vector<std::string> keys() const;
    // The kind of value a key holds now (a copy of the save keeps each value's kind); nothing for
    // a missing key.
    enum class Kind { Int, Float, String };
    std::optional<Kind> kindOf(std::string_view key) const;
    // False for inMemory() and for a store whose database could not be opened.
    bool isPersistent() const;
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const;

    // Seconds of real time an unseen counter, or a failed write, waits before the next write.
    static constexpr double autosaveInterval = 3.0;
    // The size in bytes that the write-ahead log is cut back to after a checkpoint.
    static constexpr long walSizeLimit = 64 * 1024;

private:
    struct State;
    explicit Preferences(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
