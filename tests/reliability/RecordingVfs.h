#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace reliability {

// An SQLite file system that passes everything through to the ordinary one and records, file by
// file, every write, truncation, sync and deletion, so that a test can rebuild what a disk would
// hold after a power cut: only what was synced. Installed as the default file system while it
// lives (one at a time).
class RecordingVfs {
public:
    struct Event {
        enum Kind { Write, Truncate, Sync, Delete } kind;
        std::string file;
        int64_t offset = 0;  // write offset, or the size cut to
        std::string bytes;   // written bytes
    };

    RecordingVfs();
    ~RecordingVfs();
    RecordingVfs(const RecordingVfs&) = delete;
    RecordingVfs& operator=(const RecordingVfs&) = delete;

    const std::vector<Event>& events() const { return events_; }
    // Indexes of the sync events, in order.
    std::vector<size_t> syncPoints() const;
    // Each file's bytes on a disk whose power went off right after event `cut`: per file, every
    // change up to its last sync at or before the cut; unsynced changes are lost. Deleted files
    // are gone; files created empty and never synced do not exist.
    std::map<std::string, std::string> diskAfterCut(size_t cut) const;

    void record(Event event) { events_.push_back(std::move(event)); }
    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::vector<Event> events_;
};

}  // namespace reliability
