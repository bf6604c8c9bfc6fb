#pragma once

#include <filesystem>
#include <string>

namespace app {

// The running game's hold on its data folder, so that two games never write one save (the last
// writer would win and progress would go backwards). An flock on "seaguard.lock" in the folder:
// the kernel lets go when the process ends in any way, so a killed game never locks the player
// out. Released when destroyed.
class DataFolderLock {
public:
    // Tries to take the folder (creating it) without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool isHeld() const { return fd_ >= 0; }
    // Another process holds the folder.
    bool isInUse() const { return inUse_; }
    // Why the lock is not held ("in use by another running Seaguard (process 123)").
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
    std::string reason_;
};

}  // namespace app
