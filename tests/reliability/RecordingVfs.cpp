/*
 * Wraps SQLite's default file system so that file calls reach the real one while changes are
 * logged on the way. SQLite calls openFile, which builds a RecordingFile in front of the real
 * handle and installs kMethods; from then on the free functions unwrap the handle and forward.
 * Changes go into the event list of the object that current points to, and diskAfterCut later
 * replays that list. The constructor must run before a database is opened, and databases must be
 * closed before the destructor runs.
 */
#include "tests/reliability/RecordingVfs.h"

#include <algorithm>
#include <cstring>

namespace reliability {

namespace {

// SQLite hands a file method only the file handle, not the file system it came from, so the
// methods reach the recorder through this global. That is why only one recorder can be installed
// at a time.
RecordingVfs* current = nullptr;

// Our file handle: its methods first, then the real file system's handle.
struct RecordingFile {
    // SQLite sees only this part, and of() casts its pointer back to the whole struct, so base
    // must stay the first member.
    sqlite3_file base;
    std::string name;
    // The real handle starts right behind this struct, in the extra room that szOsFile asks SQLite
    // to allocate.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

RecordingFile* of(sqlite3_file* f) { return reinterpret_cast<RecordingFile*>(f); }

int closeFile(sqlite3_file* f) {
    // The handle leaves the counted list before it closes, since fits() asks each listed file for
    // its size.
    std::erase(current->counted(), f);
    int rc = of(f)->real()->pMethods ? of(f)->real()->pMethods->xClose(of(f)->real()) : SQLITE_OK;
    // SQLite frees the handle as raw memory and runs no destructors, so the name placed there by
    // openFile is destroyed by hand.
    of(f)->name.~basic_string();
    return rc;
}
int readFile(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return of(f)->real()->pMethods->xRead(of(f)->real(), out, n, at);
}
// Whether a write of n bytes at offset at still fits the disk of the set size.
bool fits(sqlite3_file* f, int n, sqlite3_int64 at) {
    if (current->diskSize() == 0) return true;
    sqlite3_int64 total = 0;
    sqlite3_int64 own = 0;
    for (sqlite3_file* open : current->counted()) {
        sqlite3_int64 size = 0;
        of(open)->real()->pMethods->xFileSize(of(open)->real(), &size);
        total += size;
        if (open == f) own = size;
    }
    // Only growth past the file's present end needs room. With a limit of 10000, 9000 bytes in use
    // and this file at 4096, writing 4096 bytes at offset 0 adds nothing and fits; the same write
    // at offset 4096 makes 13096 and does not.
    return total + std::max<sqlite3_int64>(0, at + n - own) <= current->diskSize();
}

int writeFile(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    // A refused write returns before it is recorded or reaches the real file, so neither the log
    // nor the disk changes.
    if (!fits(f, n, at)) return SQLITE_FULL;
    current->record({RecordingVfs::Event::Write, of(f)->name, at,
                     std::string(static_cast<const char*>(data), static_cast<size_t>(n))});
    return of(f)->real()->pMethods->xWrite(of(f)->real(), data, n, at);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    current->record({RecordingVfs::Event::Truncate, of(f)->name, size, {}});
    return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
}
int syncFile(sqlite3_file* f, int flags) {
    current->record({RecordingVfs::Event::Sync, of(f)->name, 0, {}});
    return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
}
int lockFile(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xLock(of(f)->real(), level); }
int unlockFile(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), level); }
int checkLock(sqlite3_file* f, int* out) {
    return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}
int control(sqlite3_file* f, int op, void* arg) {
    return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
}
int sectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
int deviceFlags(sqlite3_file* f) { return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real()); }
int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return of(f)->real()->pMethods->xShmMap(of(f)->real(), page, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); }
int shmUnmap(sqlite3_file* f, int remove) {
    return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), remove);
}

// No memory-mapped reads: every byte SQLite sees goes through the recorded calls.
int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 tells
// SQLite that the table reaches as far as xFetch and xUnfetch; the shared-memory calls, which
// write-ahead logging uses, belong to version 2.
const sqlite3_io_methods kMethods = {
    3,        closeFile,  readFile,  writeFile, truncateFile, syncFile,    fileSize,
    lockFile, unlockFile, checkLock, control,   sectorSize,   deviceFlags, shmMap,
    shmLock,  shmBarrier, shmUnmap,  fetch,     unfetch,
};

int openFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = of(f);
    // The handle arrives as raw memory, so the string is constructed in place. SQLite passes a
    // null name for temporary files, which std::string cannot be built from.
    new (&file->name) std::string(name ? name : "");
    // SQLite calls xClose even after a failed open if pMethods is set. It stays null until the
    // real open succeeds, or closeFile would destroy the name a second time.
    file->base.pMethods = nullptr;
    sqlite3_vfs* real = static_cast<RecordingVfs*>(vfs->pAppData)->real();
    // The real file system gets its own sqlite3_vfs, not ours, because pAppData in ours holds the
    // recorder.
    int rc = real->xOpen(real, name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK) {
        file->name.~basic_string();
        return rc;
    }
    file->base.pMethods = &kMethods;
    // Databases and their logs take room on the disk; the shared-memory index is not counted.
    if (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_TEMP_DB))
        current->counted().push_back(f);
    return SQLITE_OK;
}

int deleteFile(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    current->record({RecordingVfs::Event::Delete, name, 0, {}});
    sqlite3_vfs* real = static_cast<RecordingVfs*>(vfs->pAppData)->real();
    return real->xDelete(real, name, syncFolder);
}

}  // namespace

RecordingVfs::RecordingVfs() : real_(sqlite3_vfs_find(nullptr)) {
    // Starting from a copy keeps the real functions for whatever is not replaced below, such as
    // path lookup and random numbers.
    vfs_ = *real_;
    vfs_.iVersion = 1;  // no system-call overrides
    vfs_.szOsFile = static_cast<int>(sizeof(RecordingFile)) + real_->szOsFile;
    vfs_.zName = "recording";
    vfs_.pAppData = this;
    vfs_.xOpen = openFile;
    vfs_.xDelete = deleteFile;
    current = this;
    // The 1 makes this the default, so databases opened without naming a file system use it.
    // current is set by then, ready for the first open.
    sqlite3_vfs_register(&vfs_, 1);
}

RecordingVfs::~RecordingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    current = nullptr;
}

std::vector<size_t> RecordingVfs::syncPoints() const {
    std::vector<size_t> points;
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i].kind == Event::Sync) points.push_back(i);
    return points;
}

// Works in two passes, because whether a write survives depends on a sync that comes later in the
// list. For write "ab" at 0, sync, write "cd" at 2 and a cut at event 2, the last sync is event 1,
// so the file holds "ab". A cut past the end of the list takes in all events.
std::map<std::string, std::string> RecordingVfs::diskAfterCut(size_t cut) const {
    // Each file's last sync at or before the cut, and whether it was deleted since its last sync.
    std::map<std::string, size_t> lastSync;
    for (size_t i = 0; i <= cut && i < events_.size(); ++i)
        if (events_[i].kind == Event::Sync) lastSync[events_[i].file] = i;
    std::map<std::string, std::string> disk;
    for (size_t i = 0; i <= cut && i < events_.size(); ++i) {
        const Event& e = events_[i];
        // A deletion counts at once, without waiting for a sync. Later synced writes to the same
        // name start again from an empty file.
        if (e.kind == Event::Delete) {
            disk.erase(e.file);
            continue;
        }
        auto synced = lastSync.find(e.file);
        if (synced == lastSync.end() || i > synced->second) continue;  // lost with the power
        // The sync event itself also gets here, so a file that was synced but never written
        // appears with no bytes.
        std::string& bytes = disk[e.file];
        if (e.kind == Event::Write) {
            const size_t end = static_cast<size_t>(e.offset) + e.bytes.size();
            // A write beyond the end leaves a gap of zeros, as in a real file: 4 bytes at offset 8
            // of an empty file make 12 bytes, the first 8 zero.
            if (bytes.size() < end) bytes.resize(end, '\0');
            std::memcpy(bytes.data() + e.offset, e.bytes.data(), e.bytes.size());
        } else if (e.kind == Event::Truncate) {
            bytes.resize(static_cast<size_t>(e.offset), '\0');
        }
    }
    return disk;
}

}  // namespace reliability
