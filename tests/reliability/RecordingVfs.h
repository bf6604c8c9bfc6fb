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

    // Makes the disk hold only this many bytes of databases and logs (0: no limit), as a small
    // disk that fills would: a write that would grow them past it fails with SQLITE_FULL, while
    // writes over bytes already there go through. Recording stops meanwhile, to keep memory small.
    void setDiskSize(int64_t bytes) { diskSize_ = bytes; }
    int64_t diskSize() const { return diskSize_; }

    void record(Event event) {
        if (diskSize_ == 0) events_.push_back(std::move(event));
    }
    sqlite3_vfs* real() const { return real_; }
    // The open files the disk size counts, for the test of room.
    std::vector<sqlite3_file*>& counted() { return counted_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::vector<Event> events_;
    int64_t diskSize_ = 0;
    std::vector<sqlite3_file*> counted_;
};

}  // namespace reliability
