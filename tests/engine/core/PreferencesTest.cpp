/*
 * Checks a typed key-value store from both sides: through its own getters, and through separate
 * SQLite connections that show what reached the disk. Value and type rules run on an in-memory
 * store, while the file tests share a fixture that gives them a private folder and a database path
 * inside it. The usual path is open, set, save, close, then open again and compare, because a
 * second store can know just what the first one committed. Crash tests do the writing in a forked
 * child and kill it, and damage tests spoil the file before opening it. Log captures have to exist
 * before the open or destruction whose messages they check.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace fs = std::filesystem;
using engine::Preferences;
using engine::log::Level;

namespace {

// A fresh folder per test, removed afterwards.
class PreferencesFile : public ::testing::Test {
protected:
    // The process id and a random number together keep test processes running at the same time out
    // of one another's folders.
    void SetUp() override {
        engine::log::setConsole(false);
        std::random_device seed;
        folder_ = fs::temp_directory_path() /
                  ("seaguard-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        fs::create_directories(folder_);
        // The "data" folder is deliberately not created here, so a test that opens db_ straight
        // away also needs the store to create missing parent folders.
        db_ = folder_ / "data" / "prefs.db";
    }
    void TearDown() override {
        // The error code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
        engine::log::setConsole(true);
    }

    // Files in the data folder whose names start with prefix.
    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        // directory_iterator throws on a missing folder, so a store that never created its folder
        // gives an empty list instead.
        if (!fs::exists(db_.parent_path())) return found;
        for (const auto& entry : fs::directory_iterator(db_.parent_path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        // Directory order is unspecified; sorting lets callers pick files by index.
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder_;
    fs::path db_;
};

// Creates the parent folders first and replaces earlier content, so a test can plant a file at db_
// before any store has been opened.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Sizes the string from the file and reads it in one go, in binary, so NUL bytes survive. A
// missing file throws from file_size.
std::string readFile(const fs::path& path) {
    std::string bytes(static_cast<size_t>(fs::file_size(path)), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Runs fixed SQL on the file through a connection of its own (the test's view of the disk).
void runSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves just this helper, not the calling test, which goes on with its own
    // checks.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The int stored on disk under key, read through a connection of its own.
std::optional<int64_t> storedInt(const fs::path& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<int64_t> result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
            SQLITE_OK) {
            // The key is bound with its explicit length, so a NUL inside it would not cut it
            // short.
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW) result = sqlite3_column_int64(s, 0);
        }
        // Finalizing a null statement does nothing, so this also covers a failed prepare.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// Float equality cannot check a round trip: -0.0f equals 0.0f, and NaN differs even from itself.
// Comparing the bits tells the zeros apart and lets a NaN match.
uint32_t bitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

TEST(PreferencesValues, TypesAndDefaults) {
    auto prefs = Preferences::inMemory();
    EXPECT_FALSE(prefs->isPersistent());
    EXPECT_EQ(prefs->getInt("missing", 7), 7);
    EXPECT_EQ(prefs->getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs->getString("missing", "x"), "x");
    EXPECT_EQ(prefs->getInt("missing"), 0);
    EXPECT_EQ(prefs->getString("missing"), "");

    enum Kind { Int, Float, String };
    // One pairing of the type written last with the type asked for; seesValue is true just where
    // the two agree, otherwise the getter must return its default.
    struct Case {
        Kind written;
        Kind read;
        bool seesValue;
    };
    const Case cases[] = {
        {Int, Int, true},     {Int, Float, false},    {Int, String, false},
        {Float, Int, false},  {Float, Float, true},   {Float, String, false},
        {String, Int, false}, {String, Float, false}, {String, String, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "written " << c.written << ", read " << c.read);
        // Another type first, to show that the last write decides.
        if (c.written == Float)
            prefs->setInt("A", 9);
        else
            prefs->setFloat("A", 9.0f);
        if (c.written == Int) prefs->setInt("A", 3);
        if (c.written == Float) prefs->setFloat("A", 2.5f);
        if (c.written == String) prefs->setString("A", "three");
        if (c.read == Int) {
            EXPECT_EQ(prefs->getInt("A", -1), c.seesValue ? 3 : -1);
        }
        if (c.read == Float) {
            EXPECT_EQ(prefs->getFloat("A", 1.5f), c.seesValue ? 2.5f : 1.5f);
        }
        if (c.read == String) {
            EXPECT_EQ(prefs->getString("A", "x"), c.seesValue ? "three" : "x");
        }
        // The key exists whatever type was asked for; a mismatch hides the value, not the key.
        EXPECT_TRUE(prefs->hasKey("A"));
    }
    // With no file behind it, saving still counts as a success, so callers need no special case.
    EXPECT_TRUE(prefs->save());
}

TEST(PreferencesValues, DeleteAndHasKey) {
    auto prefs = Preferences::inMemory();
    EXPECT_FALSE(prefs->hasKey("Coin"));
    prefs->setInt("Coin", 10);
    prefs->setString("Name", "gun");
    EXPECT_TRUE(prefs->hasKey("Coin"));
    prefs->deleteKey("Coin");
    // Deleting an absent key is allowed and must leave the other keys alone, as the keys() check
    // below shows.
    prefs->deleteKey("never there");
    EXPECT_FALSE(prefs->hasKey("Coin"));
    EXPECT_EQ(prefs->getInt("Coin", 5), 5);
    EXPECT_EQ(prefs->keys(), std::vector<std::string>{"Name"});
    prefs->deleteAll();
    EXPECT_TRUE(prefs->keys().empty());
    EXPECT_FALSE(prefs->hasKey("Name"));
}

TEST_F(PreferencesFile, PersistsExactValuesAndOddKeys) {
    // The length 10 is needed: built from the bare literal, the string would stop at the NUL and
    // hold just "nul".
    const std::string nul("nul\0inside", 10);
    const std::vector<std::pair<std::string, float>> floats = {
        {"f.tenth", 0.1f},
        {"f.negativeZero", -0.0f},
        {"f.denormal", std::numeric_limits<float>::denorm_min()},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.lowest", std::numeric_limits<float>::lowest()},
        {"f.epsilon", std::numeric_limits<float>::epsilon()},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.nan", std::numeric_limits<float>::quiet_NaN()},
    };
    const std::vector<std::pair<std::string, int>> ints = {
        {"VehicleStatusId3", 1},
        {"i.min", std::numeric_limits<int>::min()},
        {"i.max", std::numeric_limits<int>::max()},
        {"i.zero", 0},
        {"i.minusOne", -1},
    };
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"player.inventory", "{\"coins\": 3}"},
        {"it's", "O'Brien"},
        {"\"quoted\"", "\"\""},
        {"Robert'); DROP TABLE prefs;--", "1; DELETE FROM prefs"},
        {"ключ 日本語 🚢", "значение ✓"},
        {"with\nnewline\tand tab", "line\nbreak"},
        {"%_*?", ""},
        {"", "empty key"},
        {nul, nul},
        {"long", std::string(100000, 'z')},
    };
    {
        auto prefs = Preferences::open(db_);
        ASSERT_TRUE(prefs->isPersistent());
        EXPECT_EQ(prefs->file(), db_);
        for (const auto& [k, v] : floats) prefs->setFloat(k, v);
        for (const auto& [k, v] : ints) prefs->setInt(k, v);
        for (const auto& [k, v] : strings) prefs->setString(k, v);
        prefs->setInt("deleted", 4);
        ASSERT_TRUE(prefs->save());
        // The key is saved before it is deleted, so the second save has to remove a row already on
        // disk, not merely drop a pending change.
        prefs->deleteKey("deleted");
        ASSERT_TRUE(prefs->save());
    }
    auto prefs = Preferences::open(db_);
    // 8 floats, 5 ints and 10 strings make 23 keys. A key cut at its NUL, merged with another or
    // left undeleted would show in the count or in the lookups below.
    EXPECT_EQ(prefs->keys().size(), floats.size() + ints.size() + strings.size());
    EXPECT_FALSE(prefs->hasKey("deleted"));
    // The default 42 differs from every value in the tables, so a lost key cannot pass for a
    // stored one.
    for (const auto& [k, v] : floats) EXPECT_EQ(bitsOf(prefs->getFloat(k, 42.0f)), bitsOf(v)) << k;
    for (const auto& [k, v] : ints) EXPECT_EQ(prefs->getInt(k, 42), v) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(prefs->getString(k, "default"), v) << k;
    // The type comes back from disk along with the value: an int key read as a string gives the
    // default.
    EXPECT_EQ(prefs->getString("i.max", "typed"), "typed");

    std::vector<std::string> sorted = prefs->keys();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    // Clearing and setting before one save must keep their order: the old rows go, and "after"
    // stays.
    prefs->deleteAll();
    prefs->setInt("after", 1);
    ASSERT_TRUE(prefs->save());
    // Closes this store first, so the next open reads what was saved.
    prefs.reset();
    EXPECT_EQ(Preferences::open(db_)->keys(), std::vector<std::string>{"after"});
}

TEST_F(PreferencesFile, SaveWritesOnlyChangedKeys) {
    auto prefs = Preferences::open(db_);
    prefs->setInt("A", 1);
    prefs->setInt("B", 2);
    ASSERT_TRUE(prefs->save());
    // Someone else changes B on disk; our next save touches only A.
    runSql(db_, "UPDATE prefs SET int_value = 20 WHERE key = 'B'");
    prefs->setInt("A", 10);
    prefs->setInt("B", 2);  // the same value again is no change
    ASSERT_TRUE(prefs->save());
    // B would be back at 2 if the save had written every key it holds; 20 shows its row was left
    // alone.
    EXPECT_EQ(storedInt(db_, "A"), 10);
    EXPECT_EQ(storedInt(db_, "B"), 20);
}

// The end of every frame calls autosave(): a change the player may see is on disk by the end of
// the frame that made it; a counter the player never sees waits up to three seconds, or rides
// along with the next seen change; frames without a change write nothing.
TEST_F(PreferencesFile, AutosaveCommitsSeenChangesAtOnceAndUnseenCountersWithinThreeSeconds) {
    auto prefs = Preferences::open(db_);
    // Times are passed in as plain seconds, so the test sets the clock itself and never sleeps.
    prefs->autosave(100.0);
    prefs->setInt("Coin", 1);
    prefs->autosave(100.016);
    EXPECT_EQ(storedInt(db_, "Coin"), 1) << "a seen change is committed in its own frame";

    prefs->setUnseenInt("_game_timeInGame", 5);
    // At 103.0 just 2.984 seconds have passed since the write at 100.016, so the row must still be
    // absent.
    for (double t : {101.0, 102.0, 103.0}) {
        prefs->autosave(t);
        EXPECT_EQ(storedInt(db_, "_game_timeInGame"), std::nullopt) << t;
    }
    prefs->autosave(103.016);  // three seconds after the coin's write
    EXPECT_EQ(storedInt(db_, "_game_timeInGame"), 5);

    prefs->setUnseenInt("_game_timeInGame", 6);
    // The counter's own write at 103.016 restarted the wait, so 0.484 seconds later it is too
    // early again.
    prefs->autosave(103.5);
    EXPECT_EQ(storedInt(db_, "_game_timeInGame"), 5) << "an unseen counter alone waits";
    prefs->setInt("LevelNumber", 2);
    prefs->autosave(103.516);
    EXPECT_EQ(storedInt(db_, "LevelNumber"), 2);
    EXPECT_EQ(storedInt(db_, "_game_timeInGame"), 6) << "it rides along with a seen change";

    // Frames without a change, and a change to the same value, write nothing.
    runSql(db_, "UPDATE prefs SET int_value = 99 WHERE key = 'Coin'");
    // The store still holds 1 for Coin, so this is no change. The 99 planted on disk is a marker:
    // any write of Coin would replace it.
    prefs->setInt("Coin", 1);
    for (double t : {104.0, 110.0, 200.0}) prefs->autosave(t);
    EXPECT_EQ(storedInt(db_, "Coin"), 99);
    EXPECT_TRUE(prefs->allSaved());
    prefs->setInt("Coin", 3);
    // A pending change shows at once, before any autosave has run.
    EXPECT_FALSE(prefs->allSaved());
    prefs->autosave(200.016);
    EXPECT_EQ(storedInt(db_, "Coin"), 3);
}

// Destroying the store writes nothing (the game saves at its clean stop, where a failure can be
// told), says what it drops, and cannot throw.
TEST_F(PreferencesFile, DestroyingTheStoreWritesNothingAndSaysWhatIsDropped) {
    // Checked when compiling: a destructor that may throw would stop the build.
    static_assert(std::is_nothrow_destructible_v<Preferences>);
    // Declared outside the inner block so that it outlives the store and catches what the
    // destructor logs.
    engine::log::Capture capture;
    {
        auto prefs = Preferences::open(db_);
        prefs->setInt("Coin", 1);
        ASSERT_TRUE(prefs->save());
        // The expected count of 2 is in keys: Coin, changed again after its save, and the unseen
        // counter, which was never written.
        prefs->setInt("Coin", 2);
        prefs->setUnseenInt("_game_timeInGame", 5);
    }
    EXPECT_EQ(storedInt(db_, "Coin"), 1);
    EXPECT_EQ(storedInt(db_, "_game_timeInGame"), std::nullopt);
    EXPECT_TRUE(capture.contains(Level::Warning, "2 preference changes were not saved to " + db_.string()));
}

TEST_F(PreferencesFile, SaveSurvivesKillRightAfterItReturns) {
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // across one.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never return from this block: it would run TearDown on the folder the parent
    // still needs and go on with the remaining tests. Hence _exit, which also skips exit handlers.
    if (child == 0) {
        auto prefs = Preferences::open(db_);
        prefs->setInt("LevelNumber", 12);
        prefs->setFloat("volume", 0.3f);
        prefs->setString("name", "gunner");
        bool saved = prefs->save();
        if (!saved) _exit(3);
        std::raise(SIGKILL);  // no close, no destructor
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit codes 3 (save failed) and 4 (signal did not kill) are not signals, so either one fails
    // here and the status is printed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // Neither a close nor a checkpoint of its own: only what the commit itself made durable.

    engine::log::Capture capture;
    auto prefs = Preferences::open(db_);
    EXPECT_EQ(prefs->getInt("LevelNumber"), 12);
    EXPECT_EQ(prefs->getFloat("volume"), 0.3f);
    EXPECT_EQ(prefs->getString("name"), "gunner");
    // Opening after a kill is ordinary recovery and must log nothing.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PreferencesFile, KillAtAnyMomentKeepsTheLastCommittedSave) {
    // The rounds share one database, so each child counts on from what the killed one before it
    // left.
    for (int round = 0; round < 4; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            auto prefs = Preferences::open(db_);
            for (int n = prefs->getInt("counter") + 1;; ++n) {
                prefs->setInt("counter", n);
                prefs->setString("copy", std::to_string(n));
                if (!prefs->save()) _exit(3);
                // A number goes into the pipe after its save has succeeded, so whatever the parent
                // reads is already committed.
                if (write(pipeEnds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        // The parent's copy of the write end has to go, or the draining loop below would never see
        // the end of the pipe and would block.
        close(pipeEnds[1]);
        // Let the child commit a few saves, then kill it wherever it is.
        int committed = 0;
        // Waits for 5, 16, 27 and 38 saves in turn, to vary where the kill lands. A short read
        // means the child has ended, and the status check below reports it.
        for (int reads = 0; reads < 5 + 11 * round; ++reads)
            if (read(pipeEnds[0], &committed, sizeof committed) != sizeof committed) break;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
        // Saves made between the last read and the kill are still in the pipe; draining it finds
        // the newest number reported.
        for (int n; read(pipeEnds[0], &n, sizeof n) == sizeof n;) committed = n;
        close(pipeEnds[0]);

        engine::log::Capture capture;
        auto prefs = Preferences::open(db_);
        int counter = prefs->getInt("counter");
        // The kill may land after a commit but before its report: with 7 as the last number read,
        // the file may hold 7 or 8. Less would be a lost save.
        EXPECT_TRUE(counter == committed || counter == committed + 1) << counter << " after " << committed;
        EXPECT_EQ(prefs->getString("copy"), std::to_string(counter));  // one transaction, all or nothing
        EXPECT_TRUE(capture.lines().empty());
    }
}

TEST_F(PreferencesFile, EmptyFileIsANewDatabase) {
    // A zero-byte file counts as new, not as damaged: it is used in place, with no warning and no
    // copy moved aside.
    writeFile(db_, "");
    engine::log::Capture capture;
    {
        auto prefs = Preferences::open(db_);
        EXPECT_TRUE(prefs->isPersistent());
        EXPECT_TRUE(prefs->keys().empty());
        prefs->setInt("Coin", 5);
        EXPECT_TRUE(prefs->save());
    }
    EXPECT_EQ(Preferences::open(db_)->getInt("Coin"), 5);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(filesStartingWith("prefs.db.damaged").size(), 0u);
}

TEST_F(PreferencesFile, DamagedDatabaseIsMovedAsideWithItsLog) {
    // A valid database spanning many pages, as the damaged cases start from it.
    auto makeDatabase = [&] {
        auto prefs = Preferences::open(db_);
        for (int i = 0; i < 400; ++i) prefs->setString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(prefs->save());
    };
    // damage leaves a file at db_ that the store must refuse to use, building a good one first
    // where the case needs it.
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { writeFile(db_, std::string(8192, '\x5a')); }},
        {"text", [&] { writeFile(db_, "this is not a database"); }},
        {"truncated mid-file",
         [&] {
             makeDatabase();
             fs::resize_file(db_, fs::file_size(db_) / 2);
         }},
        {"corrupt page",
         [&] {
             makeDatabase();
             // Opening for both reading and writing keeps the existing content; writing alone
             // would empty the file.
             std::fstream f(db_, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 * 3);  // the header of a b-tree page
             f << std::string(64, '\xff');
         }},
        {"newer schema",
         [&] {
             makeDatabase();
             // This file is intact, but its version is one the store must not use, so it is set
             // aside like a broken one.
             runSql(db_, "PRAGMA user_version = 2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's database and its moved copies, so the count of three below
        // belongs to this case alone.
        for (const auto& old : filesStartingWith("prefs.db")) fs::remove(old);
        c.damage();
        // Leftover side files are planted after the damage. If they stayed under the old name,
        // they would sit beside the fresh database and could be taken for its own.
        writeFile(db_.string() + "-wal", "old log");
        writeFile(db_.string() + "-shm", "old shared memory");
        // Read before opening, to prove later that the moved copy is byte for byte the damaged
        // file.
        const std::string damagedBytes = readFile(db_);

        engine::log::Capture capture;
        auto prefs = Preferences::open(db_);
        auto aside = filesStartingWith("prefs.db.damaged-");
        ASSERT_EQ(aside.size(), 3u);  // the database, its -shm and its -wal
        // The bare name is a prefix of the other two, so it sorts first, followed by -shm and then
        // -wal.
        const fs::path& moved = aside[0];
        EXPECT_EQ(aside[1], moved.string() + "-shm");
        EXPECT_EQ(aside[2], moved.string() + "-wal");
        // A plain comparison keeps a failure from printing the whole database.
        EXPECT_TRUE(readFile(moved) == damagedBytes);
        EXPECT_EQ(readFile(aside[2]),
                  "old log");  // (SQLite may rebuild the -shm index; it is moved all the same)
        EXPECT_TRUE(capture.contains(Level::Warning, "moved it to " + moved.string()))
            << capture.lines().size();

        EXPECT_TRUE(prefs->isPersistent());
        EXPECT_TRUE(prefs->keys().empty());
        // key1 existed in the databases built by makeDatabase; nothing is carried over into the
        // fresh one.
        EXPECT_EQ(prefs->getInt("key1", -1), -1);
        prefs->setInt("fresh", 1);
        EXPECT_TRUE(prefs->save());
        prefs.reset();
        EXPECT_EQ(Preferences::open(db_)->getInt("fresh"), 1);
    }
}

TEST_F(PreferencesFile, EarlierDamagedCopyIsNeverOverwritten) {
    engine::log::Capture capture;
    for (const char* bytes : {"first garbage", "second garbage"}) {
        // The second pass overwrites the fresh database that the first open left at db_, giving a
        // second damaged file to move.
        writeFile(db_, bytes);
        Preferences::open(db_);
    }
    auto aside = filesStartingWith("prefs.db.damaged-");
    ASSERT_EQ(aside.size(), 2u);
    // Both contents survive under different names, and the names sort in the order the files were
    // moved.
    EXPECT_EQ(readFile(aside[0]) + "|" + readFile(aside[1]), "first garbage|second garbage");
    EXPECT_EQ(capture.count("moved it to"), 2u);
}

TEST_F(PreferencesFile, UnwritablePlaceGoesOnInMemory) {
    writeFile(folder_ / "blocker", "a file where a folder should be");
    // No folder can be made beneath a regular file, and /proc takes no new files, so these two
    // places fail even for root.
    std::vector<fs::path> places = {folder_ / "blocker" / "prefs.db", "/proc/seaguard-prefs.db"};
    if (geteuid() != 0) {  // root writes into read-only folders anyway
        fs::create_directories(folder_ / "readonly");
        fs::permissions(folder_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
        places.push_back(folder_ / "readonly" / "prefs.db");
    }
    for (const fs::path& place : places) {
        SCOPED_TRACE(place.string());
        engine::log::Capture capture;
        auto prefs = Preferences::open(place);
        EXPECT_FALSE(prefs->isPersistent());
        // The error has to name the folder, so that a user can tell which place could not be
        // written.
        EXPECT_TRUE(capture.contains(Level::Error, place.parent_path().string()));
        EXPECT_TRUE(capture.contains(Level::Error, "kept in memory only"));
        prefs->setInt("Coin", 3);
        EXPECT_EQ(prefs->getInt("Coin"), 3);
        // Saving and autosaving stay harmless without a file, so the game can go on calling them.
        EXPECT_TRUE(prefs->save());
        prefs->autosave(10.0);
    }
    std::error_code ec;
    // Gives write permission back before TearDown removes the tree. As root the folder was never
    // made, and the error code takes that failure instead of an exception.
    fs::permissions(folder_ / "readonly", fs::perms::owner_all, fs::perm_options::replace, ec);
}
