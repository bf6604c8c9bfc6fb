#include "engine/core/Preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/NumberChars.h"
#include "engine/core/detail/SaveFiles.h"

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

using detail::hasBytes;
using detail::syncFolder;
using detail::withSuffix;

// A failed write that ran out of room: the disk (or the file system's quota) is full.
bool isFull(sqlite3* db, int rc) {
    return (rc & 0xff) == SQLITE_FULL || (db != nullptr && sqlite3_system_errno(db) == ENOSPC);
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

struct Preferences::State {
    fs::path file;  // empty for a store in memory
    Database database;
    std::map<std::string, Value, std::less<>> values;
    // Keys changed or deleted since the last write; clearAll when deleteAll() came first.
    std::set<std::string, std::less<>> dirty;
    bool clearAll = false;
    // A change the player may see is waiting: the next autosave() commits it.
    bool seenChange = false;
    // Real time of the last write (or try) as autosave() saw it; NaN until autosave() first runs.
    double lastWriteTime = std::numeric_limits<double>::quiet_NaN();
    double lastSeenTime = std::numeric_limits<double>::quiet_NaN();
    std::string problem;             // why the last write failed; empty while writes succeed
    int failedSaves = 0;             // writes that failed since the opening
    bool checkpointFailing = false;  // the last checkpoint after a commit failed and was logged
    bool readOnly = false;           // the saved values were read, but the file cannot be written
    std::function<void()> afterCommit;
    // Keys whose value of the wrong kind has been warned about, and the copy kept of the save.
    std::set<std::string, std::less<>> warnedKinds;
    fs::path keptCopy;

    // After deleteAll() dirty is empty although the file still has rows, so clearAll counts as a
    // change by itself.
    bool isDirty() const { return clearAll || !dirty.empty(); }

    void clearDirty() {
        dirty.clear();
        clearAll = false;
    }

    void touch(std::string_view key, bool seen) {
        if (dirty.find(key) == dirty.end()) dirty.emplace(key);
        seenChange = seenChange || seen;
    }

    Opened openDatabase(std::string& reason);
    bool readWithoutWriting(const std::string& whyNotWritable);
    bool readAt(const std::string& uri, int flags, bool checkPages);
    Opened loadValues(std::string& reason, bool keepDamaged);
    bool moveAside(const fs::path& aside, std::string& reason);
    bool moveLogAside(const fs::path& aside, std::string& reason);
    void openWithRecovery();
    bool openWithoutTheLog(const std::string& damage);
    bool startFreshAfterDamage(const std::string& damage);
    int writeChanges();
    bool saveNow();
    void committed();
    void noteFailure(int rc, const std::string& reason);
    std::string keepCopy();
    void warnWrongKind(const std::string& key, const Value& value, const char* wanted);
};

namespace {

// Sorts an SQLite failure into damage (move the file aside) or trouble (stay in memory).
Opened failure(const Database& d, int rc, std::string& reason) {
    reason = d.message();
    return isDamage(rc) ? Opened::Damaged : Opened::Unusable;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The number a text holds when the whole of it (blanks around it aside) reads as one.
template <class T>
std::optional<T> numberIn(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T number{};
    const char* end = text.data() + text.size();
    auto [at, error] = engine::fromChars(text.data(), end, number);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return number;
}

// A number read from a text-valued entry, when the text reads cleanly as that kind of number.
template <class T>
std::optional<T> numberFrom(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? numberIn<T>(*text) : std::nullopt;
}

// A stored value for a message: "the text 'x7'", "the whole number 3".
std::string describe(const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return "the whole number " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "the number " + std::to_string(*f);
    const std::string& text = std::get<std::string>(value);
    constexpr size_t kShown = 40;
    return "the text '" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "'";
}

// The text of a column for a message, shortened.
std::string columnText(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL: return "nothing";
        case SQLITE_BLOB: return std::to_string(sqlite3_column_bytes(s, column)) + " bytes of binary data";
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            std::string shown(text ? text : "");
            if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
            return "'" + shown + "'";
        }
    }
}

// The value of one row as its type column says it is written, or nothing (with what was found)
// when the row holds something else.
std::optional<Value> rowValue(sqlite3_stmt* s, std::string& found) {
    const int type = sqlite3_column_int(s, 1);
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER || (type != kInt && type != kFloat && type != kString)) {
        found = "an entry of unknown type " + columnText(s, 1);
        return std::nullopt;
    }
    if (type == kInt) {
        switch (sqlite3_column_type(s, 2)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    return Value(static_cast<int>(v));
                found = "the whole number " + std::to_string(v) + ", out of range";
                return std::nullopt;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                if (auto v = numberIn<int>(text ? text : "")) return Value(*v);
                break;
            }
            default: break;
        }
        found = columnText(s, 2) + " where a whole number belongs";
        return std::nullopt;
    }
    if (type == kFloat) {
        // The exact bits live in int_value; real_value is there for people reading the file.
        if (sqlite3_column_type(s, 2) == SQLITE_INTEGER) {
            const auto bits = static_cast<uint32_t>(sqlite3_column_int64(s, 2));
            float f = 0.0f;
            std::memcpy(&f, &bits, sizeof f);
            return Value(f);
        }
        if (sqlite3_column_type(s, 2) == SQLITE_NULL) {
            if (sqlite3_column_type(s, 3) == SQLITE_FLOAT || sqlite3_column_type(s, 3) == SQLITE_INTEGER)
                return Value(static_cast<float>(sqlite3_column_double(s, 3)));
            if (sqlite3_column_type(s, 3) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
                if (auto v = numberIn<float>(text ? text : "")) return Value(*v);
            }
        }
        found = columnText(s, sqlite3_column_type(s, 2) == SQLITE_NULL ? 3 : 2) + " where a number belongs";
        return std::nullopt;
    }
    if (sqlite3_column_type(s, 4) == SQLITE_NULL) {
        found = "nothing where a text belongs";
        return std::nullopt;
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 4));
    return Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 4))));
}

}  // namespace

Opened Preferences::State::openDatabase(std::string& reason) {
    std::error_code ec;
    bool existed = fs::exists(file, ec);
    Database& d = database;
    int rc = sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = d.message();
        d.close();
        return Opened::Unusable;
    }
    sqlite3_extended_result_codes(d.db, 1);
    sqlite3_busy_timeout(d.db, 2000);
    if (sqlite3_db_readonly(d.db, "main") == 1) {
        reason = "the file is read-only";
        return Opened::Unusable;
    }

    // Read the header and check the pages before changing anything in the file.
    std::string text;
    if ((rc = d.queryText("PRAGMA user_version", text)) != SQLITE_OK) return failure(d, rc, reason);
    long version = std::strtol(text.c_str(), nullptr, 10);
    if (version > kSchemaVersion) {
        reason = "schema version " + text + " is newer than this game's " + std::to_string(kSchemaVersion);
        return Opened::Damaged;
    }
    if ((rc = d.queryText("PRAGMA quick_check", text)) != SQLITE_OK) return failure(d, rc, reason);
    if (text != "ok") {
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
            if ((prc & 0xff) != SQLITE_ERROR) return failure(d, prc, reason);
            reason = "unexpected schema: " + d.message();
            return Opened::Damaged;
        }
        return Opened::Ok;
    };

    if ((rc = d.runOnce("PRAGMA synchronous=FULL")) != SQLITE_OK) return failure(d, rc, reason);
    if (version == 0) {
        if ((rc = d.runOnce("BEGIN IMMEDIATE")) != SQLITE_OK) return failure(d, rc, reason);
        rc = d.runOnce(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "int_value INTEGER, real_value REAL, text_value TEXT) WITHOUT ROWID");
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
    // A checkpoint follows every commit; the log left behind is cut back to this size.
    const std::string limit = "PRAGMA journal_size_limit = " + std::to_string(walSizeLimit);
    if ((rc = d.queryText(limit.c_str(), text)) != SQLITE_OK) return failure(d, rc, reason);
    if ((rc = d.queryText("PRAGMA synchronous", text)) != SQLITE_OK) return failure(d, rc, reason);
    if (text != "2")
        log::warning("Preferences database " + file.string() + " runs with synchronous=" + text +
                     " instead of FULL; a power cut may lose the last save");
    if (version != 0) {
        Opened result = prepareAll();
        if (result != Opened::Ok) return result;
        // A save from before the id, with this game's schema: mark it as ours.
        if (applicationId == 0 && (rc = setApplicationId(d)) != SQLITE_OK) return failure(d, rc, reason);
    }
    return loadValues(reason, true);
}

Opened Preferences::State::loadValues(std::string& reason, bool keepDamaged) {
    Database& d = database;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(d.db, "SELECT key, type, int_value, real_value, text_value FROM prefs", -1,
                                &s, nullptr);
    if (rc != SQLITE_OK) {
        reason = "unexpected schema: " + d.message();
        return (rc & 0xff) == SQLITE_ERROR ? Opened::Damaged : failure(d, rc, reason);
    }
    values.clear();
    std::string damaged;  // "\"Coin\" (...)", for the warning
    size_t damagedCount = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(s, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        std::string found;
        if (std::optional<Value> value = rowValue(s, found)) {
            values[key] = std::move(*value);
            continue;
        }
        if (++damagedCount <= 5) damaged += (damaged.empty() ? "\"" : ", \"") + key + "\" holds " + found;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        values.clear();
        return failure(d, rc, reason);
    }
    if (damagedCount == 0) return Opened::Ok;
    if (damagedCount > 5) damaged += " and " + std::to_string(damagedCount - 5) + " more";
    // The game will write its defaults over these entries: keep the save as it was first.
    const std::string kept = keepDamaged ? keepCopy() : std::string();
    log::warning("WARNING: the preferences database " + file.string() + " has " +
                 std::to_string(damagedCount) + " entries of the wrong kind (" + damaged +
                 "); playing on with their defaults" + kept);
    return Opened::Ok;
}

std::string Preferences::State::keepCopy() {
    if (!keptCopy.empty()) return "; the save as it was is kept at " + keptCopy.string();
    if (file.empty()) return {};
    // A store that writes nothing never replaces the old value.
    if (!database.isOpen() || readOnly) return "; the saved file stays as it is";
    const fs::path copy = detail::freeDamagedName(file);
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(database.db, "VACUUM INTO ?1", -1, &s, nullptr);
    const std::string name = copy.string();
    if (rc == SQLITE_OK) {
        sqlite3_bind_text64(s, 1, name.data(), name.size(), SQLITE_STATIC, SQLITE_UTF8);
        rc = database.run(s);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) return "; no copy of the save as it was could be kept (" + database.message() + ")";
    syncFolder(copy);
    keptCopy = copy;
    return "; the save as it was is kept at " + name;
}

void Preferences::State::warnWrongKind(const std::string& key, const Value& value, const char* wanted) {
    if (warnedKinds.find(key) != warnedKinds.end()) return;
    warnedKinds.insert(key);
    log::warning("WARNING: the saved \"" + key + "\" holds " + describe(value) + ", not " + wanted +
                 "; playing on with the default" + keepCopy());
}

// Moves the database to aside, and its -wal and -shm to aside + "-wal" and "-shm" (where a log
// moved there first already waits, what is left at the old name is only SQLite's fresh empty one).
bool Preferences::State::moveAside(const fs::path& aside, std::string& reason) {
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        reason = "cannot move it aside: " + ec.message();
        return false;
    }
    // A log left at the old name would be replayed into the fresh database: move it, or remove it.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = withSuffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        const fs::path to = withSuffix(aside, suffix);
        if (!fs::exists(to, ec)) fs::rename(from, to, ec);
        if (fs::exists(from, ec)) fs::remove(from, ec);
        if (ec) {
            reason = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    syncFolder(file);
    return true;
}

// Moves the -wal and -shm beside the database to aside + "-wal" and "-shm".
bool Preferences::State::moveLogAside(const fs::path& aside, std::string& reason) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = withSuffix(file, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(aside, suffix), ec);
        if (ec) {
            reason = "cannot move " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    syncFolder(file);
    return true;
}

// The database with its log reads as damaged. The log may be what does not belong (a stale one,
// or another database's): the database alone is tried before the save is given up. False when
// the log could not be moved (nothing has changed then); true when the save was dealt with.
bool Preferences::State::openWithoutTheLog(const std::string& damage) {
    const fs::path aside = detail::freeDamagedName(file);
    std::string reason;
    if (!moveLogAside(aside, reason)) return false;
    if (openDatabase(reason) == Opened::Ok) {
        log::warning("WARNING: the log " + withSuffix(file, "-wal").string() +
                     " does not fit the preferences database (" + damage + "); kept the saved progress in " +
                     file.string() + " and put the log aside as " + withSuffix(aside, "-wal").string());
        return true;
    }
    // The database itself is damaged: it joins its log under the same name.
    database.close(true);
    values.clear();
    if (!moveAside(aside, reason)) {
        log::error("Preferences database " + file.string() + " is damaged and " + reason +
                   "; preferences are kept in memory only and will not be saved");
        return true;
    }
    log::warning("Preferences database " + file.string() + " was damaged (" + damage + "); moved it to " +
                 aside.string() + " and starting with defaults");
    if (openDatabase(reason) == Opened::Ok) return true;
    database.close();
    values.clear();
    log::error("Cannot open the preferences database " + file.string() + " (" + reason +
               "); preferences are kept in memory only and will not be saved");
    return true;
}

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
        database.close(true);
        values.clear();
        if (hasBytes(withSuffix(file, "-wal")) && openWithoutTheLog(reason)) return;
        fs::path aside = detail::freeDamagedName(file);
        if (!moveAside(aside, reason)) {
            log::error("Preferences database " + file.string() + " is damaged and " + reason +
                       "; preferences are kept in memory only and will not be saved");
            return;
        }
        log::warning("Preferences database " + file.string() + " was damaged (" + reason + "); moved it to " +
                     aside.string() + " and starting with defaults");
        result = openDatabase(reason);
    }
    if (result == Opened::Ok) return;
    database.close();
    values.clear();
    if (fs::is_regular_file(file, ec) && readWithoutWriting(reason)) return;
    // SQLite's words for SQLITE_FULL: no room even to start the save, which the player is told.
    if (reason.find("disk is full") != std::string::npos) problem = "the disk is full";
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

// Reads the values of a save opened by uri with flags, when it is this game's (and, when asked,
// its pages hold together); false otherwise.
bool Preferences::State::readAt(const std::string& uri, int flags, bool checkPages) {
    Database& d = database;
    int rc = sqlite3_open_v2(uri.c_str(), &d.db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(d.db, 1);
        std::string version;
        std::string applicationId;
        std::string reason;
        rc = d.queryText("PRAGMA user_version", version);
        if (rc == SQLITE_OK) rc = d.queryText("PRAGMA application_id", applicationId);
        std::string check = "ok";
        if (rc == SQLITE_OK && checkPages) rc = d.queryText("PRAGMA quick_check", check);
        if (check != "ok") rc = SQLITE_CORRUPT;
        const long id = std::strtol(applicationId.c_str(), nullptr, 10);
        if (rc == SQLITE_OK && std::strtol(version.c_str(), nullptr, 10) <= kSchemaVersion &&
            (id == 0 || id == kApplicationId) && loadValues(reason, false) == Opened::Ok) {
            d.close();
            return true;
        }
    }
    d.close();
    values.clear();
    return false;
}

// A save the game may read but not write (a read-only file or folder, or saving turned off)
// still holds the player's progress: read it, and play on with it in memory. Nothing is created
// beside it: SQLite reading in place would add a -shm (and a -wal) to the folder, and in a
// read-only folder it cannot read a -wal that has no -shm; a private copy replays the log instead.
// A copy taken while another game writes may not hold together: SQLite then reads in place,
// beside that game, through the -shm it keeps.
bool Preferences::State::readWithoutWriting(const std::string& whyNotWritable) {
    const fs::path log = withSuffix(file, "-wal");
    const bool hasLog = hasBytes(log);
    std::string copyProblem;
    bool read = false;
    {
        detail::PrivateCopy copy(file);
        copyProblem = copy.problem();
        read = !copy.file().empty() && readAt(fileUri(copy.file(), "mode=rw"), SQLITE_OPEN_READWRITE, true);
    }
    std::error_code ec;
    if (!read && hasLog && fs::exists(withSuffix(file, "-shm"), ec))
        read = readAt(fileUri(file, "mode=ro"), SQLITE_OPEN_READONLY, false);
    bool stale = false;
    if (!read) {
        read = readAt(fileUri(file, "immutable=1"), SQLITE_OPEN_READONLY, false);
        stale = read && hasLog;
    }
    if (!read) return false;
    readOnly = true;
    if (stale)
        log::warning("WARNING: the newest progress, in " + log.string() + ", could not be read (" +
                     (copyProblem.empty() ? std::string("the log cannot be replayed") : copyProblem) +
                     "); playing on with the older progress saved in " + file.string());
    log::warning("WARNING: the preferences database " + file.string() + " cannot be written (" +
                 whyNotWritable + "); playing on with the saved progress, but progress will not be saved");
    return true;
}

// The file went bad while open: move it aside and let the next write put every value in a fresh one.
bool Preferences::State::startFreshAfterDamage(const std::string& damage) {
    database.close(true);
    fs::path aside = detail::freeDamagedName(file);
    std::string reason;
    if (!moveAside(aside, reason)) {
        log::error("Preferences database " + file.string() + " is damaged (" + damage + ") and " + reason +
                   "; preferences are kept in memory only and will not be saved");
        return false;
    }
    log::warning("Preferences database " + file.string() + " was damaged (" + damage + "); moved it to " +
                 aside.string() + " and saving the current preferences to a fresh one");
    auto kept = std::move(values);
    Opened result = openDatabase(reason);
    values = std::move(kept);
    if (result != Opened::Ok) {
        database.close();
        log::error("Cannot open the preferences database " + file.string() + " (" + reason +
                   "); preferences are kept in memory only and will not be saved");
        return false;
    }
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

// A commit reached the disk: fold the log into the database, so that it stays the size of one
// commit instead of growing until the disk is full, and tell the file system hook.
void Preferences::State::committed() {
    clearDirty();
    if (!problem.empty()) log::info("Preferences saved to " + file.string() + " again");
    problem.clear();
    // Passive: a reader beside this game (one started with --no-save) is never waited for.
    const int rc =
        sqlite3_wal_checkpoint_v2(database.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && !checkpointFailing)
        log::warning("WARNING: the log of " + file.string() + " could not be folded into it (" +
                     database.message() + "); the save is safe, and this is tried again after the next one");
    checkpointFailing = rc != SQLITE_OK;
    if (afterCommit) afterCommit();
}

void Preferences::State::noteFailure(int rc, const std::string& reason) {
    ++failedSaves;
    const bool first = problem.empty();
    problem = isFull(database.db, rc) ? "the disk is full" : reason;
    if (first)
        log::error("Cannot save preferences to " + file.string() + " (" + reason + "): progress not saved: " +
                   problem + "; the changes are kept and saving is tried again with the next change");
}

bool Preferences::State::saveNow() {
    seenChange = false;
    if (!std::isnan(lastSeenTime)) lastWriteTime = lastSeenTime;
    if (!isDirty()) return true;
    if (!database.isOpen()) {
        clearDirty();
        return !readOnly;
    }
    int rc = writeChanges();
    if (rc == SQLITE_OK) {
        committed();
        return true;
    }
    std::string reason = database.message();
    if (isDamage(rc)) {
        if (!startFreshAfterDamage(reason)) {
            clearDirty();
            return false;
        }
        rc = writeChanges();
        if (rc == SQLITE_OK) {
            committed();
            return true;
        }
        reason = database.message();
    }
    noteFailure(rc, reason);
    return false;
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

Preferences::~Preferences() {
    State& s = *state_;
    try {
        if (s.database.isOpen() && s.isDirty())
            log::warning("WARNING: " + std::to_string(s.dirty.size() + (s.clearAll ? 1 : 0)) +
                         " preference changes were not saved to " + s.file.string() + " before it closed");
    } catch (...) {
        // Out of memory for the message: the store closes all the same.
    }
    s.database.close();
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    if (auto v = numberFrom<int>(it->second)) return *v;
    state_->warnWrongKind(it->first, it->second, "a whole number");
    return defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    if (auto v = numberFrom<float>(it->second)) return *v;
    state_->warnWrongKind(it->first, it->second, "a number");
    return defaultValue;
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return std::string(defaultValue);
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    state_->warnWrongKind(it->first, it->second, "a text");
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
    if (const T* old = std::get_if<T>(&it->second)) {
        bool same;
        if constexpr (std::is_same_v<T, float>)
            same = sameBits(*old, value);
        else
            same = *old == value;
        if (same) return false;
    }
    it->second = std::move(value);
    return true;
}

}  // namespace

void Preferences::setInt(std::string_view key, int value) {
    if (store(state_->values, key, value)) state_->touch(key, true);
}

void Preferences::setFloat(std::string_view key, float value) {
    if (store(state_->values, key, value)) state_->touch(key, true);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    if (store(state_->values, key, std::string(value))) state_->touch(key, true);
}

void Preferences::setUnseenInt(std::string_view key, int value) {
    if (store(state_->values, key, value)) state_->touch(key, false);
}

bool Preferences::hasKey(std::string_view key) const {
    return state_->values.find(key) != state_->values.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return;
    state_->values.erase(it);
    state_->touch(key, true);
}

void Preferences::deleteAll() {
    if (state_->values.empty() && !state_->isDirty()) return;
    state_->values.clear();
    state_->dirty.clear();
    state_->clearAll = true;
    state_->seenChange = true;
}

bool Preferences::save() {
    try {
        return state_->saveNow();
    } catch (...) {
        // Out of memory on the way: the changes stay pending for the next try.
        state_->problem = "out of memory";
        ++state_->failedSaves;
        return false;
    }
}

void Preferences::autosave(double realTimeSeconds) {
    State& s = *state_;
    s.lastSeenTime = realTimeSeconds;
    // The first call stands for the opening; a clock that went back starts the wait again.
    if (std::isnan(s.lastWriteTime) || realTimeSeconds < s.lastWriteTime) s.lastWriteTime = realTimeSeconds;
    if (!s.isDirty()) return;
    if (!s.seenChange && realTimeSeconds - s.lastWriteTime < autosaveInterval) return;
    save();
}

const std::string& Preferences::saveProblem() const { return state_->problem; }

int Preferences::failedSaves() const { return state_->failedSaves; }

bool Preferences::allSaved() const { return !state_->database.isOpen() || !state_->isDirty(); }

void Preferences::setAfterCommit(std::function<void()> hook) { state_->afterCommit = std::move(hook); }

std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> result;
    result.reserve(state_->values.size());
    for (const auto& entry : state_->values) result.push_back(entry.first);
    return result;
}

std::optional<Preferences::Kind> Preferences::kindOf(std::string_view key) const {
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return std::nullopt;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::String;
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
