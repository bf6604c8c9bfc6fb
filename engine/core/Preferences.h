#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player's saved preferences: int, float and string values by key. Values live in memory and
// are written to one SQLite database file at every save(), by autosave() when changed, and when
// the store is destroyed; each write is one durable transaction of the changed keys only.
// A key keeps the type it was last written with; reading it as another type gives the default.
// Never throws: a damaged database is moved aside (with a warning) and play goes on with
// defaults; a database that can be read but not written (a read-only file or folder) gives its
// values and keeps every change in memory (with one warning); one that cannot be opened at all
// leaves the values in memory (with an error line). Not thread-safe: use it from the game's thread.
class Preferences {
public:
    // A store saved in databaseFile (folders are created as needed).
    static std::unique_ptr<Preferences> open(const std::filesystem::path& databaseFile);
    // A store with no file at all, for tests and the headless host.
    static std::unique_ptr<Preferences> inMemory();
    // The values saved in databaseFile, kept in memory: nothing is ever written back.
    static std::unique_ptr<Preferences> openWithoutSaving(const std::filesystem::path& databaseFile);

    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The value under key, or defaultValue when the key is missing or holds another type.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    // Stores a value under key, replacing any value of any type.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the changes to the database now; when it returns true they survive a kill or a power
    // cut. False when the write failed (logged; the changes stay pending and are tried again) and
    // for a database that can only be read.
    bool save();
    // Called every frame with seconds of real time: writes the changes when there are some and at
    // least 3 s of real time have passed since the last write.
    void autosave(double realTimeSeconds);

    // Every key, sorted, for tests and debugging.
    std::vector<std::string> keys() const;
    // False for inMemory() and for a store whose database could not be opened.
    bool isPersistent() const;
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const;

    // Seconds of real time between two autosave writes.
    static constexpr double autosaveInterval = 3.0;

private:
    struct State;
    explicit Preferences(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
