#pragma once

#include <filesystem>
#include <string>

namespace app::web {

// Keeps the preferences database in the browser's persistent storage (IndexedDB). The database
// itself lives in the page's memory file system, where SQLite reads and writes it as on the
// desktop; every time SQLite makes a commit durable (it syncs the file), the save's files are
// copied into one IndexedDB record, and the game waits for that transaction to complete before
// its next frame. The page restores the record into the file system before the game starts.
// States: idle -> changed (a sync was seen) -> storing (the record is being written) -> idle.
class BrowserSave {
public:
    // Watches the database at databaseFile (and its -wal log); installs the SQLite file layer
    // that sees the syncs. Call before the preferences are opened.
    explicit BrowserSave(std::filesystem::path databaseFile);
    ~BrowserSave();
    BrowserSave(const BrowserSave&) = delete;
    BrowserSave& operator=(const BrowserSave&) = delete;

    // Starts storing the save when SQLite committed something since the last store; true while
    // a store is under way, when the game must not go on.
    bool storeChanges();
    // True while the browser has not yet confirmed the last store.
    bool isStoring() const { return storing_; }
    // The browser's answer to a store: written, or refused (quota exceeded, storage off) with
    // the browser's reason. A refusal is logged once; until a store is taken again, SQLite's
    // syncs fail as on a full disk, so the game shows its "progress not saved" notice, keeps
    // its changes and tries again.
    void finishStore(bool stored, const std::string& reason);

    // The save of the running page, for the browser's callbacks; nullptr before one exists.
    static BrowserSave* current();

private:
    std::filesystem::path file_;
    bool storing_ = false;
    bool failing_ = false;
};

}  // namespace app::web
