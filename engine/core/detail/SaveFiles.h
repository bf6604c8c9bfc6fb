#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The files around a preferences database: the names damaged files are moved to, the durability
// of renames, and private copies for reading a save without touching its folder.
namespace engine::detail {

// file + suffix ("prefs.db" + "-wal").
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// Makes a rename or a new file in file's folder durable (the directory entry itself).
void syncFolder(const std::filesystem::path& file);

// A name beside file for a damaged copy, "prefs.db.damaged-<UTC time>" (with "-2", "-3" ... when
// taken), that no file, -wal or -shm uses yet.
std::filesystem::path freeDamagedName(const std::filesystem::path& file);

// Whether file exists and holds at least one byte.
bool hasBytes(const std::filesystem::path& file);

// A copy of a database and its -wal in a fresh folder of the system's temporary folder, so that
// SQLite can replay the log there; removed with its folder when it goes. Never throws.
class PrivateCopy {
public:
    explicit PrivateCopy(const std::filesystem::path& databaseFile);
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    // The copied database; empty when the copy could not be made (see problem()).
    const std::filesystem::path& file() const { return file_; }
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string problem_;
};

}  // namespace engine::detail
