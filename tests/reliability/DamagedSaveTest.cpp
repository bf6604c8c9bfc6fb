#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

using engine::Preferences;
using engine::log::Level;

// Runs fixed SQL on a database file through a connection of its own.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The text of a one-value query, through a connection of its own.
std::string queryText(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// The write-ahead log of a database written through a connection that is still open (closing
// would fold the log into the file and remove it).
std::string walOf(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string wal = readText(file.string() + "-wal");
    sqlite3_close(db);
    return wal;
}

// A write-ahead log of this save as it was before a change, and the file as it was: put back
// beside a save that moved on, the log no longer fits it.
struct EarlierLog {
    std::string database;
    std::string wal;
};
EarlierLog logOfAChange(const fs::path& db, const std::string& sql) {
    EarlierLog earlier{readText(db), {}};
    earlier.wal = walOf(db, sql);
    return earlier;
}

void flipBit(const fs::path& file, size_t offset, int bit) {
    std::string bytes = readText(file);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit));
    writeText(file, bytes);
}

// How the game dealt with a save.
enum class Outcome {
    Kept,           // the saved progress is read, and saving goes on in the same file
    ReadOnly,       // the saved progress is read and play goes on, with one warning that it is not saved
    MovedAside,     // the file is moved aside with a warning; play starts fresh and saves again
    LogMovedAside,  // the -wal beside it is moved aside with a warning; the saved progress is kept
    Fresh,          // nothing was saved: a new save starts without a word
    InMemory,       // nothing can be saved there: play goes on in memory, with an error
};

// Every way a save can be found on disk: the game never crashes, never adopts something that
// is not its save, keeps what it can read, and says what it did.
TEST(DamagedSave, EachDamagedSaveIsKeptMovedAsideOrReadWithAWarning) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& db)> damage;
        Outcome outcome;
        int level = 7;  // the "LevelNumber" read when the progress is kept
    };
    const auto cases = std::vector<Case>{
        {"a good save", [](const fs::path&) {}, Outcome::Kept},
        {"empty file", [](const fs::path& db) { writeText(db, ""); }, Outcome::Fresh},
        {"truncated", [](const fs::path& db) { fs::resize_file(db, 1000); }, Outcome::MovedAside},
        {"garbage", [](const fs::path& db) { writeText(db, std::string(8192, '\x5a')); },
         Outcome::MovedAside},
        {"bad header",
         [](const fs::path& db) {
             std::string bytes = readText(db);
             bytes.replace(0, 16, "SQLite format 4");
             writeText(db, bytes);
         },
         Outcome::MovedAside},
        {"bit flips in a page header", [](const fs::path& db) { flipBit(db, 4096 + 0, 3); },
         Outcome::MovedAside},
        {"bit flip in the page size", [](const fs::path& db) { flipBit(db, 16, 6); }, Outcome::MovedAside},
        {"orphan -wal of an earlier save",
         [](const fs::path& db) {
             const std::string wal = walOf(db, "UPDATE prefs SET int_value = 9 WHERE key = 'LevelNumber'");
             fs::remove(db);
             writeText(db.string() + "-wal", wal);
         },
         Outcome::Fresh},
        {"-wal of another database",
         [](const fs::path& db) {
             const fs::path other = db.parent_path() / "other.db";
             writeText(db.string() + "-wal",
                       walOf(other, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hello')"));
         },
         Outcome::LogMovedAside},
        {"stale -wal of this save, which moved on since",
         [](const fs::path& db) {
             const std::string stale = walOf(db, "UPDATE prefs SET int_value = 3 WHERE key = 'LevelNumber'");
             runSql(db, "UPDATE prefs SET int_value = 7 WHERE key = 'LevelNumber'");
             std::string many = "BEGIN;";
             for (int i = 0; i < 300; ++i)
                 many += "INSERT INTO prefs(key, type, text_value) VALUES('padding" + std::to_string(i) +
                         "', 2, '" + std::string(300, 'p') + "');";
             runSql(db, many + "COMMIT;");
             writeText(db.string() + "-wal", stale);
         },
         Outcome::LogMovedAside},
        {"read-only folder, newest progress in a -wal without its -shm",
         [](const fs::path& db) {
             const EarlierLog earlier =
                 logOfAChange(db, "UPDATE prefs SET int_value = 11 WHERE key = 'LevelNumber'");
             writeText(db, earlier.database);
             writeText(db.string() + "-wal", earlier.wal);
             fs::remove(db.string() + "-shm");
             setReadOnly(db.parent_path(), true);
         },
         Outcome::ReadOnly, 11},
        {"read-only file", [](const fs::path& db) { setReadOnly(db, true); }, Outcome::ReadOnly},
        {"read-only folder", [](const fs::path& db) { setReadOnly(db.parent_path(), true); },
         Outcome::ReadOnly},
        {"folder in place of the file",
         [](const fs::path& db) {
             fs::remove(db);
             fs::create_directories(db / "inside");
         },
         Outcome::InMemory},
        {"only other tables",
         [](const fs::path& db) {
             fs::remove(db);
             runSql(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('hello')");
         },
         Outcome::MovedAside},
        {"our version without our table",
         [](const fs::path& db) {
             fs::remove(db);
             runSql(db, "CREATE TABLE notes(text TEXT); PRAGMA user_version = 1");
         },
         Outcome::MovedAside},
        {"another program's id", [](const fs::path& db) { runSql(db, "PRAGMA application_id = 1234"); },
         Outcome::MovedAside},
        {"a save from before the id", [](const fs::path& db) { runSql(db, "PRAGMA application_id = 0"); },
         Outcome::Kept},
        {"future version", [](const fs::path& db) { runSql(db, "PRAGMA user_version = 7"); },
         Outcome::MovedAside},
    };
    engine::log::setConsole(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("save");
        const fs::path db = folder.path() / "data" / "prefs.db";
        {
            auto save = Preferences::open(db);
            save->setInt("LevelNumber", 7);
            save->setString("VehicleStatusId2", "Unlocked");
            ASSERT_TRUE(save->save());
        }
        c.damage(db);

        engine::log::Capture capture;
        auto prefs = Preferences::open(db);
        const bool moved = capture.contains(Level::Warning, "moved it to");
        const bool warnedUnsaved = capture.count("progress will not be saved") == 1;
        const bool logMoved = capture.contains(Level::Warning, "does not fit the preferences database");
        EXPECT_EQ(logMoved, c.outcome == Outcome::LogMovedAside);
        EXPECT_FALSE(capture.contains("newest progress")) << "the newest progress is always read";
        switch (c.outcome) {
            case Outcome::Kept:
            case Outcome::ReadOnly:
            case Outcome::LogMovedAside:
                EXPECT_EQ(prefs->getInt("LevelNumber"), c.level);
                EXPECT_EQ(prefs->getString("VehicleStatusId2"), "Unlocked");
                EXPECT_FALSE(moved);
                break;
            case Outcome::MovedAside:
                EXPECT_TRUE(moved);
                EXPECT_TRUE(capture.contains(db.string()));
                EXPECT_EQ(prefs->getInt("LevelNumber", -1), -1);
                break;
            case Outcome::Fresh:
            case Outcome::InMemory: EXPECT_FALSE(moved); break;
        }
        EXPECT_EQ(warnedUnsaved, c.outcome == Outcome::ReadOnly);
        EXPECT_EQ(prefs->isPersistent(), c.outcome != Outcome::ReadOnly && c.outcome != Outcome::InMemory);
        if (c.outcome == Outcome::InMemory) {
            EXPECT_TRUE(capture.contains(Level::Error, "kept in memory only"));
        } else if (c.outcome == Outcome::LogMovedAside) {
            EXPECT_EQ(capture.lines().size(), 1u) << "one warning";
            bool logAside = false;
            for (const auto& entry : fs::directory_iterator(db.parent_path()))
                logAside = logAside || (entry.path().filename().string().starts_with("prefs.db.damaged-") &&
                                        entry.path().string().ends_with("-wal"));
            EXPECT_TRUE(logAside) << "the log is kept aside";
        } else if (c.outcome != Outcome::ReadOnly && !moved) {
            EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
        }

        // Play goes on: a change is kept in memory, and saved where the file can be written.
        prefs->setInt("LevelNumber", 8);
        EXPECT_EQ(prefs->save(), c.outcome != Outcome::ReadOnly);
        prefs->setInt("Coin", 3);
        EXPECT_EQ(prefs->save(), c.outcome != Outcome::ReadOnly);
        prefs.reset();
        EXPECT_EQ(capture.count("progress will not be saved"), c.outcome == Outcome::ReadOnly ? 1u : 0u)
            << "warned once";
        if (c.outcome != Outcome::ReadOnly && c.outcome != Outcome::InMemory) {
            auto again = Preferences::open(db);
            EXPECT_EQ(again->getInt("LevelNumber"), 8);
            EXPECT_EQ(again->getInt("Coin"), 3);
            EXPECT_EQ(queryText(db, "PRAGMA application_id"), std::to_string(0x53475244)) << "marked as ours";
        }
    }
    engine::log::setConsole(true);
}

// A value saved as the wrong kind (changed by hand, or by another version): a number written as
// text that reads cleanly is read; anything else gives the default with one warning, and a copy
// of the save as it was is kept before the game's next save replaces the value.
TEST(DamagedSave, AValueOfTheWrongKindIsReadWhenCleanOrKeptAsideWithOneWarning) {
    enum Read { Int, Float, String };
    struct Case {
        const char* what;
        const char* key;
        const char* sql;  // run on a save of LevelNumber 3, Coin 50, progress 0.25, status "Locked"
        Read read;
        const char* value;  // what the game reads
        bool keptAside;
    };
    const Case cases[] = {
        {"a level written as text", "LevelNumber",
         "UPDATE prefs SET type = 2, int_value = NULL, text_value = '7' WHERE key = 'LevelNumber'", Int, "7",
         false},
        {"coins written as text with blanks", "Coin",
         "UPDATE prefs SET type = 2, int_value = NULL, text_value = ' 120 ' WHERE key = 'Coin'", Int, "120",
         false},
        {"progress written as text", "NumberOfRepetationCount",
         "UPDATE prefs SET type = 2, int_value = NULL, real_value = NULL, text_value = '0.5' "
         "WHERE key = 'NumberOfRepetationCount'",
         Float, "0.500000", false},
        {"coins as a word", "Coin",
         "UPDATE prefs SET type = 2, int_value = NULL, text_value = 'lots' WHERE key = 'Coin'", Int, "0",
         true},
        {"coins as text in the number's place", "Coin",
         "UPDATE prefs SET int_value = 'x50' WHERE key = 'Coin'", Int, "0", true},
        {"coins as binary data", "Coin", "UPDATE prefs SET int_value = x'3530' WHERE key = 'Coin'", Int, "0",
         true},
        {"a level past the range of an int", "LevelNumber",
         "UPDATE prefs SET int_value = 9000000000 WHERE key = 'LevelNumber'", Int, "0", true},
        {"a gun's status as a number", "VehicleStatusId1",
         "UPDATE prefs SET type = 0, int_value = 1, text_value = NULL WHERE key = 'VehicleStatusId1'", String,
         "", true},
        {"an entry of a type no version wrote", "Coin", "UPDATE prefs SET type = 9 WHERE key = 'Coin'", Int,
         "0", true},
    };
    engine::log::setConsole(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("kind");
        const fs::path db = folder.path() / "data" / "prefs.db";
        {
            auto save = Preferences::open(db);
            save->setInt("LevelNumber", 3);
            save->setInt("Coin", 50);
            save->setFloat("NumberOfRepetationCount", 0.25f);
            save->setString("VehicleStatusId1", "Locked");
            ASSERT_TRUE(save->save());
        }
        runSql(db, c.sql);
        const std::string oldRow = queryText(db, std::string("SELECT quote(type) || quote(int_value) || "
                                                             "quote(text_value) FROM prefs WHERE key = '") +
                                                     c.key + "'");

        engine::log::Capture capture;
        auto prefs = Preferences::open(db);
        const auto read = [&] {
            if (c.read == Int) return std::to_string(prefs->getInt(c.key));
            if (c.read == Float) return std::to_string(prefs->getFloat(c.key));
            return prefs->getString(c.key);
        };
        EXPECT_EQ(read(), c.value);
        EXPECT_EQ(read(), c.value);
        EXPECT_EQ(prefs->getInt("LevelNumber") + prefs->getInt("Coin") > 0, true)
            << "the rest of the save is read";
        size_t warnings = 0;
        for (const auto& line : capture.lines())
            warnings += line.level == Level::Warning && line.text.find(c.key) != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, c.keptAside ? 1u : 0u) << "one warning, naming the key";
        EXPECT_EQ(capture.count("kept at"), c.keptAside ? 1u : 0u);
        fs::path copy;
        for (const auto& entry : fs::directory_iterator(db.parent_path()))
            if (entry.path().filename().string().starts_with("prefs.db.damaged-")) copy = entry.path();
        ASSERT_EQ(!copy.empty(), c.keptAside);

        // The game writes its own value over the old one: the copy still has the old one.
        if (c.read == String)
            prefs->setString(c.key, "Unlocked");
        else if (c.read == Float)
            prefs->setFloat(c.key, 0.75f);
        else
            prefs->setInt(c.key, 60);
        ASSERT_TRUE(prefs->save());
        prefs = Preferences::open(db);
        EXPECT_EQ(read(), c.read == String ? "Unlocked" : c.read == Float ? "0.750000" : "60");
        if (c.keptAside) {
            EXPECT_EQ(
                queryText(copy, std::string("SELECT quote(type) || quote(int_value) || quote(text_value) "
                                            "FROM prefs WHERE key = '") +
                                    c.key + "'"),
                oldRow);
            EXPECT_TRUE(capture.contains(copy.string())) << "the warning says where";
        }
    }
    engine::log::setConsole(true);
}

}  // namespace
}  // namespace reliability
