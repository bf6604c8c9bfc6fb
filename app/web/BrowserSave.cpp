#include "app/web/BrowserSave.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

namespace app::web {
namespace {

BrowserSave* currentSave = nullptr;
// Set by the file layer when SQLite syncs a file of the save: a commit (or a checkpoint) is
// complete in memory and has to reach the browser's storage.
bool saveSynced = false;
// The browser refused the last store (its quota for the page is used up): syncs fail as on a
// full disk, so that the game tells the player and keeps its changes for the next try.
bool browserRefusing = false;

// The file layer: SQLite's own, with every sync noted. A file of ours wraps SQLite's file.
struct WatchedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs watchedVfs;
sqlite3_io_methods watchedMethods;
sqlite3_vfs* realVfs = nullptr;

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real; }

int watchedClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    const int rc = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return rc;
}
int watchedRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), out, amount, offset);
}
int watchedWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
}
int watchedTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int watchedSync(sqlite3_file* f, int flags) {
    if (browserRefusing) {
        // The save as it stands goes to the browser again: when it is taken, saving works again.
        saveSynced = true;
        return SQLITE_FULL;
    }
    const int rc = realOf(f)->pMethods->xSync(realOf(f), flags);
    if (rc == SQLITE_OK) saveSynced = true;
    return rc;
}
int watchedFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int watchedLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int watchedUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int watchedCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int watchedFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int watchedSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int watchedDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

int watchedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* watched = reinterpret_cast<WatchedFile*>(file);
    watched->base.pMethods = nullptr;
    watched->real = static_cast<sqlite3_file*>(sqlite3_malloc(realVfs->szOsFile));
    if (watched->real == nullptr) return SQLITE_NOMEM;
    std::memset(watched->real, 0, static_cast<size_t>(realVfs->szOsFile));
    const int rc = realVfs->xOpen(realVfs, name, watched->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(watched->real);
        watched->real = nullptr;
        return rc;
    }
    watched->base.pMethods = &watchedMethods;
    return SQLITE_OK;
}

// Puts the watching layer in front of SQLite's own, as the default for every database.
void installWatchedVfs() {
    if (realVfs != nullptr) return;
    sqlite3_initialize();
    realVfs = sqlite3_vfs_find(nullptr);
    watchedVfs = *realVfs;
    watchedVfs.zName = "seaguard-watched";
    watchedVfs.szOsFile = static_cast<int>(sizeof(WatchedFile));
    watchedVfs.xOpen = watchedOpen;
    watchedMethods = {};
    watchedMethods.iVersion = 1;
    watchedMethods.xClose = watchedClose;
    watchedMethods.xRead = watchedRead;
    watchedMethods.xWrite = watchedWrite;
    watchedMethods.xTruncate = watchedTruncate;
    watchedMethods.xSync = watchedSync;
    watchedMethods.xFileSize = watchedFileSize;
    watchedMethods.xLock = watchedLock;
    watchedMethods.xUnlock = watchedUnlock;
    watchedMethods.xCheckReservedLock = watchedCheckReservedLock;
    watchedMethods.xFileControl = watchedFileControl;
    watchedMethods.xSectorSize = watchedSectorSize;
    watchedMethods.xDeviceCharacteristics = watchedDeviceCharacteristics;
    sqlite3_vfs_register(&watchedVfs, 1);
}

std::vector<char> readWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Hands the save's files to the page, which writes them as one IndexedDB record and calls
// seaguard_web_save_done when the transaction has completed or failed.
EM_JS(void, storeInBrowser, (const char* db, int dbBytes, const char* wal, int walBytes),
      { Module.seaguardStorage.store(HEAPU8.slice(db, db + dbBytes), HEAPU8.slice(wal, wal + walBytes)); });

}  // namespace

BrowserSave::BrowserSave(std::filesystem::path databaseFile) : file_(std::move(databaseFile)) {
    installWatchedVfs();
    currentSave = this;
}

BrowserSave::~BrowserSave() {
    if (currentSave == this) currentSave = nullptr;
}

BrowserSave* BrowserSave::current() { return currentSave; }

bool BrowserSave::storeChanges() {
    if (storing_) return true;
    if (!saveSynced) return false;
    saveSynced = false;
    std::filesystem::path wal = file_;
    wal += "-wal";
    const std::vector<char> db = readWhole(file_);
    const std::vector<char> log = readWhole(wal);
    storing_ = true;
    storeInBrowser(db.data(), static_cast<int>(db.size()), log.data(), static_cast<int>(log.size()));
    return storing_;
}

void BrowserSave::finishStore(bool stored, const std::string& reason) {
    storing_ = false;
    browserRefusing = !stored;
    if (stored) {
        if (failing_) engine::log::info("The browser's storage takes the save again");
        failing_ = false;
        return;
    }
    if (!failing_)
        engine::log::error("Cannot save progress in the browser's storage (" + reason +
                           "); play goes on and saving is tried again at the next change");
    failing_ = true;
}

}  // namespace app::web

// Called by the page when the IndexedDB transaction of a store has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void seaguard_web_save_done(int stored, const char* reason) {
    if (app::web::BrowserSave* save = app::web::BrowserSave::current())
        save->finishStore(stored != 0, reason != nullptr ? reason : "");
}
