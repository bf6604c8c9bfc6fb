/*
 * Keeps typed settings in a map and mirrors them to one SQLite table. Opening goes through
 * openWithRecovery(): openDatabase() checks the file and loadValues() fills the map, a damaged
 * file is moved aside for a fresh one, and a file that cannot be opened for writing is tried
 * read-only. Getters read the map alone. Setters and deletes change the map and mark keys in
 * dirty, or set clearAll; save() has writeChanges() put those marks into one transaction and drops
 * them after it succeeds. autosave() decides only when to call save().
 */
#include "engine/core/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <set>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Compared with the file's user_version: 0 is a file whose table is still to be made, 1 is loaded,
// 2 or more is turned away. openDatabase() stamps new files with a literal 1, so the two numbers
// must change together.
constexpr int kSchemaVersion = 1;
// "SGRD" in the header's application id: this game's save, told apart from any other SQLite file.
// Saves written before the id existed hold 0 and are taken when their schema is this game's.
constexpr long kApplicationId = 0x53475244;
// These numbers are stored in the type column and so belong to the file format; renumbering them
// would make existing rows load as another type.
enum ValueType : int { kInt = 0, kFloat = 1, kString = 2 };

using Value = std::variant<int, float, std::string>;

// How an attempt to open the database ended.
enum class Opened { Ok, Damaged, Unusable };

// Extended result codes are switched on, so the low byte is taken first: SQLITE_CORRUPT_INDEX is
// 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Uses only digits and letters, so the result fits in a file name, and names made this way sort by
// time. It takes 16 characters of the buffer, plus the terminator.
std::string utcTimestamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

// Appends to the full name and keeps the extension: save.db with "-wal" gives save.db-wal, the
// name SQLite uses for the log.
fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Makes a rename or a new file in the folder durable (the directory entry itself).
void syncFolder(const fs::path& file) {
    // A bare file name has an empty parent path, which open() would reject, so the current folder
    // is named instead.
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The database connection and the statements every write uses.
struct Database {
    // Null means closed, and save() relies on that to tell whether there is anywhere to write.
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { close(); }

    bool isOpen() const { return db != nullptr; }
    std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // keepWal leaves the write-ahead log untouched (no checkpoint), for a damaged file.
    void close(bool keepWal = false) {
        // Statements go before the connection, because sqlite3_close_v2 keeps a connection alive
        // until its last statement is finalized. Finalizing null does nothing, so close() can be
        // called twice or after a failed open.
        for (sqlite3_stmt** s : {&begin, &commit, &rollback, &upsert, &remove, &removeAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (!db) return;
        // Closing the last connection normally copies the log into the database and deletes the
        // log. With that switched off both files stay as found, and moveAside() can move them as a
        // pair.
        if (keepWal) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
    }

    int prepare(const char* sql, sqlite3_stmt** out) {
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    }

    // Runs a statement without results (or ignores them) and resets it.
    int run(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        while (rc == SQLITE_ROW) rc = sqlite3_step(s);
        // A statement must be reset before it takes new bindings, as the upsert does for each key.
        // The result of the reset is ignored because it only repeats the error the step returned.
        sqlite3_reset(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Runs a one-off statement of fixed text (no values in it).
    int runOnce(const char* sql) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = run(s);
        sqlite3_finalize(s);
        return rc;
    }

    // The first column of the first row of a one-off statement of fixed text.
    int queryText(const char* sql, std::string& out) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                // The text is fetched before its byte count, as SQLite advises, and copied before
                // the finalize below frees it. A NULL column gives an empty string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                // No row counts as success with empty text, which strtol in the callers turns into
                // 0.
                out.clear();
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(s);
        return rc;
    }
};

int setApplicationId(Database& d) {
    const std::string sql = "PRAGMA application_id = " + std::to_string(kApplicationId);
    return d.runOnce(sql.c_str());
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy: the key must stay alive and
// unchanged until the statement has run. writeChanges() passes keys held in dirty and runs the
// statement straight after.
int bindKey(sqlite3_stmt* s, const std::string& key) {
    return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

// What a Preferences object owns. values is what readers see; dirty and clearAll record how far
// the file lags behind it.
struct Preferences::State {
    fs::path file;  // empty for a store in memory
    Database database;
    // std::less<> lets find() take a string_view without building a string, and the map's order is
    // what makes keys() sorted.
    std::map<std::string, Value, std::less<>> values;
    // Keys changed or deleted since the last write; clearAll when deleteAll() came first.
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;
    // Real time of the last write as autosave() saw it; NaN until autosave() is first called.
    double lastWriteTime = std::numeric_limits<double>::quiet_NaN();
    // The time given to the latest autosave(). save() has no clock of its own and copies this into
    // lastWriteTime.
    double lastSeenTime = std::numeric_limits<double>::quiet_NaN();
    bool writeFailing = false;  // the last write failed and was logged
    bool readOnly = false;      // the saved values were read, but the file cannot be written

    // After deleteAll() dirty is empty although the file still has rows, so clearAll counts as a
    // change by itself.
    bool isDirty() const { return clearAll || !dirty.empty(); }

    void clearDirty() {
        dirty.clear();
        clearAll = false;
    }

    void touch(std::string_view key) {
        // Looking first avoids building a string for a key that is already marked.
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
    }

    Opened openDatabase(std::string& reason);
    bool readWithoutWriting(const std::string& whyNotWritable);
    Opened loadValues(std::string& reason);
    bool moveAside(fs::path& aside, std::string& reason);
    void openWithRecovery();
    bool startFreshAfterDamage(const std::string& damage);
    int writeChanges();
};

namespace {

// Sorts an SQLite failure into damage (move the file aside) or trouble (stay in memory).
Opened failure(const Database& d, int rc, std::string& reason) {
    reason = d.message();
    return isDamage(rc) ? Opened::Damaged : Opened::Unusable;
}

}  // namespace

// Runs its checks before the first deliberate write, so a foreign file is turned away unchanged.
// After most failures the connection is left open, and the caller closes it, choosing whether the
// log is kept.
Opened Preferences::State::openDatabase(std::string& reason) {
    std::error_code ec;
    // Asked before the open, which may create the file; only a new file needs its folder synced
    // later.
    bool existed = fs::exists(file, ec);
    Database& d = database;
    int rc = sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A failed open usually still hands back a connection: it carries the error message and has to
    // be closed.
    if (rc != SQLITE_OK) {
        reason = d.message();
        d.close();
        return Opened::Unusable;
    }
    sqlite3_extended_result_codes(d.db, 1);
    // Waits up to 2 seconds for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(d.db, 2000);
    // SQLite quietly falls back to read-only when it may not write the file. Unusable, rather than
    // Damaged, keeps a good file in place and leads openWithRecovery() to readWithoutWriting().
    if (sqlite3_db_readonly(d.db, "main") == 1) {
        reason = "the file is read-only";
        return Opened::Unusable;
    }

    // Read the header and check the pages before changing anything in the file.
    std::string text;
    // Opening does not yet read the file, so one that is no database at all first shows here, as
    // SQLITE_NOTADB.
    if ((rc = d.queryText("PRAGMA user_version", text)) != SQLITE_OK) return failure(d, rc, reason);
    long version = std::strtol(text.c_str(), nullptr, 10);
    // A file with version 2 counts as Damaged so that it is moved aside whole and not written to
    // by code that does not know its layout.
    if (version > kSchemaVersion) {
        reason = "schema version " + text + " is newer than this game's " + std::to_string(kSchemaVersion);
        return Opened::Damaged;
    }
    if ((rc = d.queryText("PRAGMA quick_check", text)) != SQLITE_OK) return failure(d, rc, reason);
    // quick_check reports problems as result text while the call itself succeeds, so both the code
    // and the text are tested.
    if (text != "ok") {
        // The report can span several lines; this keeps it to one log line.
        for (char& c : text)
            if (c == '\n') c = ' ';
        reason = "quick_check: " + text;
        return Opened::Damaged;
    }

    if ((rc = d.queryText("PRAGMA application_id", text)) != SQLITE_OK) return failure(d, rc, reason);
    const long applicationId = std::strtol(text.c_str(), nullptr, 10);
    if (applicationId != 0 && applicationId != kApplicationId) {
        reason = "not a Seaguard save: application id " + text;
        return Opened::Damaged;
    }
    if (version == 0) {
        // A fresh file has no tables; one with tables of its own belongs to something else.
        if ((rc = d.queryText("SELECT count(*) FROM sqlite_master", text)) != SQLITE_OK)
            return failure(d, rc, reason);
        if (text != "0") {
            reason = "not a Seaguard save: it holds " + text + " other tables or indexes";
            return Opened::Damaged;
        }
    }

    // A table without our columns is not our database: find out before changing anything.
    auto prepareAll = [&]() -> Opened {
        // BEGIN IMMEDIATE takes the write lock at once, so a locked file fails before a row is
        // touched. The upsert replaces all three value columns, so a key that turns from string to
        // int keeps no old text.
        struct {
            sqlite3_stmt** out;
            const char* sql;
        } statements[] = {
            {&d.begin, "BEGIN IMMEDIATE"},
            {&d.commit, "COMMIT"},
            {&d.rollback, "ROLLBACK"},
            {&d.upsert,
             "INSERT INTO prefs(key, type, int_value, real_value, text_value) VALUES(?1, ?2, ?3, ?4, ?5) "
             "ON CONFLICT(key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value, "
             "real_value = excluded.real_value, text_value = excluded.text_value"},
            {&d.remove, "DELETE FROM prefs WHERE key = ?1"},
            {&d.removeAll, "DELETE FROM prefs"},
        };
        for (auto& s : statements) {
            int prc = d.prepare(s.sql, s.out);
            if (prc == SQLITE_OK) continue;
            // A missing table or column is reported as plain SQLITE_ERROR and means a foreign
            // schema. Other codes, such as SQLITE_BUSY, go through failure(), so a file that is
            // merely locked is not moved aside.
            if ((prc & 0xff) != SQLITE_ERROR) return failure(d, prc, reason);
            reason = "unexpected schema: " + d.message();
            return Opened::Damaged;
        }
        return Opened::Ok;
    };

    // This setting belongs to the connection and is not stored in the file, so it is made at each
    // open. It has to come before the transaction, inside which it cannot be changed.
    if ((rc = d.runOnce("PRAGMA synchronous=FULL")) != SQLITE_OK) return failure(d, rc, reason);
    if (version == 0) {
        // Table, version and application id are committed together. If the table were committed
        // alone and the game stopped there, the next open would find version 0 with a table
        // present and take the file for a foreign one.
        if ((rc = d.runOnce("BEGIN IMMEDIATE")) != SQLITE_OK) return failure(d, rc, reason);
        rc = d.runOnce(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "int_value INTEGER, real_value REAL, text_value TEXT) WITHOUT ROWID");
        // The statements can only be prepared once the table exists, so for a new file this
        // happens inside the transaction that creates it.
        Opened result = rc == SQLITE_OK ? prepareAll() : failure(d, rc, reason);
        if (result == Opened::Ok && (rc = d.runOnce("PRAGMA user_version = 1")) != SQLITE_OK)
            result = failure(d, rc, reason);
        if (result == Opened::Ok && (rc = setApplicationId(d)) != SQLITE_OK) result = failure(d, rc, reason);
        if (result == Opened::Ok && (rc = d.runOnce("COMMIT")) != SQLITE_OK) result = failure(d, rc, reason);
        if (result != Opened::Ok) {
            d.close(true);  // rolls the transaction back, leaving the file as it was
            return result;
        }
        if (!existed) syncFolder(file);
    }

    // WAL with synchronous=FULL syncs the log at every commit: a committed save survives a kill or
    // a power cut. Where WAL is not available, the rollback journal with FULL is durable too.
    if ((rc = d.queryText("PRAGMA journal_mode=WAL", text)) != SQLITE_OK) return failure(d, rc, reason);
    if (text != "wal")
        log::warning("Preferences database " + file.string() +
                     " cannot use write-ahead logging (journal mode " + text +
                     "); saves stay durable but slower");
    if ((rc = d.queryText("PRAGMA synchronous", text)) != SQLITE_OK) return failure(d, rc, reason);
    // SQLite reports FULL as 2.
    if (text != "2")
        log::warning("Preferences database " + file.string() + " runs with synchronous=" + text +
                     " instead of FULL; a power cut may lose the last save");
    if (version != 0) {
        Opened result = prepareAll();
        if (result != Opened::Ok) return result;
        // A save from before the id, with this game's schema: mark it as ours.
        if (applicationId == 0 && (rc = setApplicationId(d)) != SQLITE_OK) return failure(d, rc, reason);
    }
    // Runs for a fresh file too, where it finds no rows and empties the map;
    // startFreshAfterDamage() therefore sets its values aside first.
    return loadValues(reason);
}

// Replaces the map with the rows of the table. A read error partway empties the map instead of
// leaving it half filled. Skipped rows are not marked dirty, so loading does not remove them from
// the file.
Opened Preferences::State::loadValues(std::string& reason) {
    Database& d = database;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(d.db, "SELECT key, type, int_value, real_value, text_value FROM prefs", -1,
                                &s, nullptr);
    if (rc != SQLITE_OK) {
        reason = "unexpected schema: " + d.message();
        // As in openDatabase(), a plain SQLITE_ERROR here means that the table or a column is
        // missing, which failure() would call Unusable.
        return (rc & 0xff) == SQLITE_ERROR ? Opened::Damaged : failure(d, rc, reason);
    }
    values.clear();
    size_t skipped = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Reading bytes with their count keeps a zero byte inside a key. SQLite returns null for a
        // value of length zero, hence the fallback to "".
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(s, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_int(s, 1)) {
            case kInt: {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                // Checked in 64 bits before narrowing: 2147483648 is skipped and does not wrap to
                // -2147483648.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    ++skipped;
                    break;
                }
                values[key] = static_cast<int>(v);
                break;
            }
            case kFloat: {
                // The exact bits live in int_value; real_value is there for people reading the file.
                float f = 0.0f;
                // The bits bring back each float exactly, including -0.0 and NaN, which SQLite
                // would store as NULL in a real column. For example 1.5f is 0x3FC00000, held as
                // 1069547520. A row without bits falls back to real_value.
                if (sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
                    auto bits = static_cast<uint32_t>(sqlite3_column_int64(s, 2));
                    std::memcpy(&f, &bits, sizeof f);
                } else {
                    f = static_cast<float>(sqlite3_column_double(s, 3));
                }
                values[key] = f;
                break;
            }
            case kString: {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 4));
                values[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 4)));
                break;
            }
            default: ++skipped; break;
        }
    }
    sqlite3_finalize(s);
    // The loop also ends on an error, and only SQLITE_DONE proves that each row was seen.
    if (rc != SQLITE_DONE) {
        values.clear();
        return failure(d, rc, reason);
    }
    if (skipped > 0)
        log::warning("Preferences database " + file.string() + ": ignored " + std::to_string(skipped) +
                     " entries of an unknown type or range");
    return Opened::Ok;
}

// Renames the database and its log files to a free name, returned in aside. The connection must be
// closed first. reason is written only on failure, so after a success the caller's text about the
// damage is still there to log.
bool Preferences::State::moveAside(fs::path& aside, std::string& reason) {
    std::error_code ec;
    const std::string stamp = ".damaged-" + utcTimestamp();
    for (int n = 1;; ++n) {
        // Two moves within the same second share a stamp; the second then gets "-2" at the end.
        aside = withSuffix(file, n == 1 ? stamp : stamp + "-" + std::to_string(n));
        // A rename silently replaces an existing target, so the names for the log files must be
        // free as well.
        bool taken = fs::exists(aside, ec) || fs::exists(withSuffix(aside, "-wal"), ec) ||
                     fs::exists(withSuffix(aside, "-shm"), ec);
        if (!taken) break;
    }
    // The database goes first: if this fails, nothing has moved and it still has its log beside
    // it.
    fs::rename(file, aside, ec);
    if (ec) {
        reason = "cannot move it aside: " + ec.message();
        return false;
    }
    // A log left at the old name would be replayed into the fresh database: move it, or remove it.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = withSuffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(aside, suffix), ec);
        // remove() overwrites ec with its own result, so the next test fails only when neither the
        // move nor the removal worked. Returning false then stops a fresh database from being
        // created next to the old log.
        if (ec) fs::remove(from, ec);
        if (ec) {
            reason = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    syncFolder(file);
    return true;
}

// Ends in one of three states: database open and values loaded; database closed with the saved
// values and readOnly set; or database closed and no values, with an error logged.
void Preferences::State::openWithRecovery() {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            log::error("Cannot create the folder " + file.parent_path().string() +
                       " for the preferences database (" + ec.message() +
                       "); preferences are kept in memory only and will not be saved");
            return;
        }
    }
    std::string reason;
    Opened result = openDatabase(reason);
    if (result == Opened::Damaged) {
        // Closed before the rename, and with the log kept, so that the damaged files are moved as
        // they were found.
        database.close(true);
        values.clear();
        fs::path aside;
        if (!moveAside(aside, reason)) {
            log::error("Preferences database " + file.string() + " is damaged and " + reason +
                       "; preferences are kept in memory only and will not be saved");
            return;
        }
        log::warning("Preferences database " + file.string() + " was damaged (" + reason + "); moved it to " +
                     aside.string() + " and starting with defaults");
        // The old name is free now, so this normally creates a new database. There is no second
        // recovery: if this one is Damaged too, it falls through to the steps below.
        result = openDatabase(reason);
    }
    if (result == Opened::Ok) return;
    database.close();
    values.clear();
    // Without an existing file, as when the folder does not allow creating one, there are no saved
    // values to read.
    if (fs::is_regular_file(file, ec) && readWithoutWriting(reason)) return;
    log::error("Cannot open the preferences database " + file.string() + " (" + reason +
               "); preferences are kept in memory only and will not be saved");
}

namespace {

// An SQLite URI naming the file ("file:/a%3Fb?mode=ro"): '?', '#' and '%' would end its path.
std::string fileUri(const fs::path& file, const char* parameters) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        // '#' is 0x23 and becomes %23. '%' must be escaped as well, or a%20b in a file name would
        // be read as "a b".
        if (c == '?' || c == '#' || c == '%') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

}  // namespace

// A save the game may read but not write (a read-only file or folder) still holds the player's
// progress: read it, and play on with it in memory.
bool Preferences::State::readWithoutWriting(const std::string& whyNotWritable) {
    // A read-only folder has no room for the log's index: read the file as it stands then.
    for (const char* parameters : {"mode=ro", "immutable=1"}) {
        Database& d = database;
        const std::string uri = fileUri(file, parameters);
        // SQLITE_OPEN_URI is needed for the parameters to take effect; without it the whole string
        // could be taken for a file name.
        int rc = sqlite3_open_v2(uri.c_str(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string reason;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(d.db, 1);
            std::string version;
            std::string applicationId;
            rc = d.queryText("PRAGMA user_version", version);
            if (rc == SQLITE_OK) rc = d.queryText("PRAGMA application_id", applicationId);
            const long id = std::strtol(applicationId.c_str(), nullptr, 10);
            // Applies the same version and id limits as openDatabase(). loadValues() stands last,
            // so it runs only once the header has passed.
            if (rc == SQLITE_OK && std::strtol(version.c_str(), nullptr, 10) <= kSchemaVersion &&
                (id == 0 || id == kApplicationId) && loadValues(reason) == Opened::Ok) {
                // Nothing more is read from the file, and with the database closed save() takes
                // its memory-only branch.
                d.close();
                readOnly = true;
                log::warning("WARNING: the preferences database " + file.string() + " cannot be written (" +
                             whyNotWritable +
                             "); playing on with the saved progress, but progress will not "
                             "be saved");
                return true;
            }
        }
        // The next attempt stores a new connection in the same field, so this one has to be
        // released first.
        d.close();
        values.clear();
    }
    return false;
}

// The file went bad while open: move it aside and let the next write put every value in a fresh one.
bool Preferences::State::startFreshAfterDamage(const std::string& damage) {
    database.close(true);
    fs::path aside;
    std::string reason;
    if (!moveAside(aside, reason)) {
        log::error("Preferences database " + file.string() + " is damaged (" + damage + ") and " + reason +
                   "; preferences are kept in memory only and will not be saved");
        return false;
    }
    log::warning("Preferences database " + file.string() + " was damaged (" + damage + "); moved it to " +
                 aside.string() + " and saving the current preferences to a fresh one");
    // openDatabase() ends in loadValues(), which clears the map. The live values are moved out and
    // put back whether or not the open succeeds.
    auto kept = std::move(values);
    Opened result = openDatabase(reason);
    values = std::move(kept);
    if (result != Opened::Ok) {
        database.close();
        log::error("Cannot open the preferences database " + file.string() + " (" + reason +
                   "); preferences are kept in memory only and will not be saved");
        return false;
    }
    // The fresh file has no rows, so pending deletions no longer matter, while each value held
    // must be written. With 40 keys of which one was dirty, the next write stores all 40.
    clearAll = false;
    dirty.clear();
    for (const auto& entry : values) dirty.insert(entry.first);
    return true;
}

// Returns the first failing code and leaves dirty and clearAll alone, so the caller can try the
// same changes again.
int Preferences::State::writeChanges() {
    Database& d = database;
    int rc = d.run(d.begin);
    if (rc != SQLITE_OK) return rc;
    // Must come before the keys: those in dirty were touched after deleteAll(), and a later DELETE
    // would wipe them out again.
    if (clearAll) rc = d.run(d.removeAll);
    for (auto key = dirty.begin(); rc == SQLITE_OK && key != dirty.end(); ++key) {
        auto it = values.find(*key);
        // A marked key that is no longer in the map was deleted. Deleting a row that never reached
        // the file, after a set and delete between two saves, does nothing.
        if (it == values.end()) {
            bindKey(d.remove, *key);
            rc = d.run(d.remove);
            continue;
        }
        sqlite3_stmt* s = d.upsert;
        // Bindings survive a reset. Without this, an int written after a string would carry that
        // string into text_value; parameters left unbound are stored as NULL.
        sqlite3_clear_bindings(s);
        bindKey(s, *key);
        if (const int* i = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(s, 2, kInt);
            sqlite3_bind_int64(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&it->second)) {
            uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            sqlite3_bind_int(s, 2, kFloat);
            // Widened from unsigned, so the stored number is never negative: -1.0f is 0xBF800000,
            // stored as 3212836864, and loadValues() narrows it back to the same bits.
            sqlite3_bind_int64(s, 3, static_cast<sqlite3_int64>(bits));
            sqlite3_bind_double(s, 4, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_int(s, 2, kString);
            // The text is not copied; it stays in values, which does not change before the
            // statement has run.
            sqlite3_bind_text64(s, 5, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        rc = d.run(s);
    }
    if (rc == SQLITE_OK) rc = d.run(d.commit);
    // After some errors, such as a full disk, SQLite may have rolled back by itself and is in
    // autocommit mode again. Otherwise the transaction is still open and would make the next BEGIN
    // fail.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(d.db)) d.run(d.rollback);
    return rc;
}

Preferences::Preferences(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The default State has no open database and readOnly false, so save() drops the marks and returns
// true.
std::unique_ptr<Preferences> Preferences::inMemory() {
    return std::unique_ptr<Preferences>(new Preferences(std::make_unique<State>()));
}

std::unique_ptr<Preferences> Preferences::open(const fs::path& databaseFile) {
    auto state = std::make_unique<State>();
    state->file = databaseFile;
    state->openWithRecovery();
    return std::unique_ptr<Preferences>(new Preferences(std::move(state)));
}

std::unique_ptr<Preferences> Preferences::openWithoutSaving(const fs::path& databaseFile) {
    auto state = std::make_unique<State>();
    state->file = databaseFile;
    std::error_code ec;
    if (fs::is_regular_file(databaseFile, ec)) state->readWithoutWriting("saving is off");
    // Set even when there was no file to read, so that save() returns false when changes are
    // pending.
    state->readOnly = true;
    return std::unique_ptr<Preferences>(new Preferences(std::move(state)));
}

// Saves first, since the write needs the open connection; closing then lets SQLite fold the log
// back into the database.
Preferences::~Preferences() {
    save();
    state_->database.close();
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return defaultValue;
    // get_if gives null for another type and nothing is converted: after setFloat(key, 2),
    // getInt(key, 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = state_->values.find(key);
    if (it != state_->values.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

namespace {

// Stores value under key; false when the key already held exactly this value and type.
template <class T>
bool store(std::map<std::string, Value, std::less<>>& values, std::string_view key, T value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), Value(std::move(value)));
        return true;
    }
    // A value of another type leaves old unset and is always replaced, so int 1 becoming float 1.0
    // counts as a change.
    if (const T* old = std::get_if<T>(&it->second)) {
        bool same;
        // Floats are compared by their bits. With ==, a NaN would differ from itself and be marked
        // at each call, and a change from 0.0 to -0.0 would be missed.
        if constexpr (std::is_same_v<T, float>)
            same = std::memcmp(old, &value, sizeof value) == 0;
        else
            same = *old == value;
        if (same) return false;
    }
    it->second = std::move(value);
    return true;
}

}  // namespace

void Preferences::setInt(std::string_view key, int value) {
    // Only a real change marks the key, so setting the same value every frame causes no writes.
    if (store(state_->values, key, value)) state_->touch(key);
}

void Preferences::setFloat(std::string_view key, float value) {
    if (store(state_->values, key, value)) state_->touch(key);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    if (store(state_->values, key, std::string(value))) state_->touch(key);
}

bool Preferences::hasKey(std::string_view key) const {
    return state_->values.find(key) != state_->values.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return;
    state_->values.erase(it);
    // The mark outlives the map entry; that is how writeChanges() learns to delete the row.
    state_->touch(key);
}

void Preferences::deleteAll() {
    // With no values and no pending changes there is nothing to clear, and a write is avoided. An
    // empty map with pending deletions still goes on.
    if (state_->values.empty() && !state_->isDirty()) return;
    state_->values.clear();
    // clearAll covers the earlier marks. After set a, deleteAll, set b, dirty holds just b, and
    // the file ends up with b alone.
    state_->dirty.clear();
    state_->clearAll = true;
}

bool Preferences::save() {
    State& s = *state_;
    // Restarts the autosave wait before the outcome is known, so a failing disk is tried again
    // after the interval and not every frame.
    if (!std::isnan(s.lastSeenTime)) s.lastWriteTime = s.lastSeenTime;
    if (!s.isDirty()) return true;
    if (!s.database.isOpen()) {
        // There is nowhere to write, so the marks are dropped and do not pile up; the values
        // themselves stay in memory.
        s.clearDirty();
        return !s.readOnly;
    }
    int rc = s.writeChanges();
    if (rc == SQLITE_OK) {
        s.clearDirty();
        if (s.writeFailing) log::info("Preferences saved to " + s.file.string() + " again");
        s.writeFailing = false;
        return true;
    }
    std::string reason = s.database.message();
    // Recovery is tried once per call: startFreshAfterDamage() marks each key held, and the second
    // writeChanges() puts them all into the new file.
    if (isDamage(rc)) {
        if (!s.startFreshAfterDamage(reason)) {
            // The database is closed by now, so the marks can no longer be written.
            s.clearDirty();
            return false;
        }
        rc = s.writeChanges();
        if (rc == SQLITE_OK) {
            s.clearDirty();
            return true;
        }
        reason = s.database.message();
    }
    // Logs only the first of a run of failures; the flag is cleared when a later write succeeds.
    if (!s.writeFailing)
        log::error("Cannot save preferences to " + s.file.string() + " (" + reason +
                   "); the changes are kept and saving is tried again");
    s.writeFailing = true;
    return false;
}

// If the first call comes at 10.0 and a value changes at 11.0, the write happens at the first call
// from 13.0 on. After a longer quiet time a change is written at the next call, because the wait
// counts from the last write and not from the change.
void Preferences::autosave(double realTimeSeconds) {
    State& s = *state_;
    s.lastSeenTime = realTimeSeconds;
    // The first call stands for the opening; a clock that went back starts the wait again.
    if (std::isnan(s.lastWriteTime) || realTimeSeconds < s.lastWriteTime) s.lastWriteTime = realTimeSeconds;
    if (!s.isDirty()) return;
    if (realTimeSeconds - s.lastWriteTime < autosaveInterval) return;
    save();
}

std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> result;
    result.reserve(state_->values.size());
    for (const auto& entry : state_->values) result.push_back(entry.first);
    return result;
}

// Also false for a store that was only read, and it can turn false during play when recovery from
// damage fails.
bool Preferences::isPersistent() const { return state_->database.isOpen(); }

const fs::path& Preferences::file() const {
    // The function returns a reference, so the empty path needs to outlive the call.
    static const fs::path none;
    return state_->database.isOpen() ? state_->file : none;
}

}  // namespace engine
