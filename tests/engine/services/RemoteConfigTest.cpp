/*
 * Checks how remote settings are read as typed values and what happens when they are absent or
 * malformed. A service supplies text by key, and the getters parse it or return the caller's
 * default, while found reports separately whether the key was answered. OneValue feeds chosen
 * texts straight to the parsers, and FileRemoteConfig is tried on real files in a temporary
 * directory. Since a bad file yields defaults instead of an error, those tests also read the log
 * to see that the reason was given.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/services/FileRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::services::FileRemoteConfig;
using engine::services::RemoteConfig;
using engine::services::RemoteText;

// A service that holds one text for the key "k".
struct OneValue : RemoteConfig {
    explicit OneValue(std::string value) : text_(std::move(value)) {}
    // The key is not looked at, so any key is found and gives the same text.
    RemoteText text(std::string_view) const override { return {true, text_}; }
    std::string text_;
};

TEST(RemoteConfig, WithoutAServiceEveryKeyIsFoundAndEveryReadGivesTheDefault) {
    engine::test::TestWorld tw;
    RemoteConfig& config = RemoteConfig::current();
    bool fetched = false;
    // The callback must run before fetch returns here, since the flag is checked on the next line
    // without waiting.
    config.fetch([&] { fetched = true; });
    EXPECT_TRUE(fetched);
    EXPECT_TRUE(config.getBool("INTERSTITIALS_ACTIVE", true).found);
    EXPECT_TRUE(config.getBool("INTERSTITIALS_ACTIVE", true).value);
    EXPECT_EQ(config.getInt("INTERSTITIAL_AD_TIME_INTERVAL", 20).value, 20);
    EXPECT_FLOAT_EQ(config.getFloat("ratio", 0.5f).value, 0.5f);
    EXPECT_EQ(config.getString("REVIEW_MODE", "").value, "");
}

TEST(RemoteConfig, TextsParseByTheirTypeOrGiveTheDefault) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Defaults: int -1, float -1.5, bool false.
    const Case cases[] = {
        {"42", 42, 42.0f, false},      {" -7 ", -7, -7.0f, false}, {"+3", 3, 3.0f, false},
        {"12abc", -1, -1.5f, false},   {"2.5", -1, 2.5f, false},   {"1,000.5", -1, 1000.5f, false},
        {"1e3", -1, 1000.0f, false},   {"", -1, -1.5f, false},     {"TRUE", -1, -1.5f, true},
        {" false ", -1, -1.5f, false}, {"yes", -1, -1.5f, false},  {"99999999999", -1, 1e11f, false},
        {"+-5", -1, -1.5f, false},     {"nan", -1, -1.5f, false},  {"1e", -1, -1.5f, false},
    };
    // The types parse independently: 2.5 is a float but no int, and 99999999999 is too big for an
    // int yet still reads as 1e11. Text left over after a number, as in 12abc, rejects the whole
    // value instead of yielding 12.
    for (const Case& c : cases) {
        OneValue config(c.text);
        EXPECT_EQ(config.getInt("k", -1).value, c.asInt) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(config.getFloat("k", -1.5f).value, c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(config.getBool("k", false).value, c.asBool) << '"' << c.text << '"';
        EXPECT_TRUE(config.getInt("k", -1).found) << "found and parsing are independent";
    }
    // Case and surrounding blanks are ignored for a bool. The default is false, so a true result
    // can only come from the text.
    EXPECT_TRUE(OneValue(" TrUe").getBool("k", false).value);
    EXPECT_EQ(OneValue("1.4").getString("k", "none").value, "1.4");
}

TEST(RemoteConfig, AFileSetsValuesAndABadOneLeavesTheDefaults) {
    engine::test::TestWorld tw;
    auto dir = std::filesystem::temp_directory_path() / "seaguard-remote-config-test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // it is opened for reading.
    std::ofstream(dir / "good.json") << R"({
        // tuned for the demo
        "INTERSTITIAL_AD_TIME_INTERVAL": 30, "video_active": false, "REVIEW_MODE": "1.4",
        "ratio": 0.25, "levels": [1, 2]})";
    std::ofstream(dir / "bad.json") << R"({"INTERSTITIAL_AD_TIME_INTERVAL": )";

    FileRemoteConfig good(dir / "good.json");
    EXPECT_EQ(good.getInt("INTERSTITIAL_AD_TIME_INTERVAL", 20).value, 30);
    EXPECT_FALSE(good.getBool("video_active", true).value);
    EXPECT_EQ(good.getString("REVIEW_MODE", "").value, "1.4");
    EXPECT_FLOAT_EQ(good.getFloat("ratio", 1.0f).value, 0.25f);
    EXPECT_EQ(good.getInt("check_no_fill", 7).value, 7) << "a key the file does not set keeps its default";
    EXPECT_TRUE(good.getInt("check_no_fill", 7).found);
    // An array has no text form, so levels is reported by its path and then reads as its default,
    // while the other keys of the file stay in use.
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, "good.json: /levels: expected text"));
    EXPECT_EQ(good.getInt("levels", 3).value, 3);

    FileRemoteConfig bad(dir / "bad.json");
    FileRemoteConfig missing(dir / "none.json");
    EXPECT_EQ(bad.size(), 0u);
    EXPECT_EQ(bad.getInt("INTERSTITIAL_AD_TIME_INTERVAL", 20).value, 20);
    // One line comes from the broken file and one from the missing file.
    EXPECT_EQ(tw.log().count("every remote value keeps its default"), 2u);
    std::filesystem::remove_all(dir);
}

// A remote-parameter file is whatever the player points the game at: a pipe would hold start-up
// for ever and /dev/zero would eat memory until the game is killed. Only a regular file of a
// sensible size is read; anything else keeps every default and says why.
TEST(RemoteConfig, OnlyARegularFileOfASensibleSizeIsRead) {
    engine::test::TestWorld tw;
    // The process id keeps test runs that happen at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("seaguard-remote-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    // The value alone fills the limit of 1048576 bytes, and the 9 characters around it push the
    // file over.
    std::ofstream(dir / "huge.json") << "{\"k\": \"" << std::string(FileRemoteConfig::kMaxBytes, 'x')
                                     << "\"}";
    const char nulText[] = "{\"k\": 1}\0 junk }}}";
    // The explicit length carries the text past its embedded NUL, and the minus 1 drops the
    // terminator. The valid JSON before the NUL is 8 characters long, bytes 0 to 7, so the NUL is
    // byte 8.
    std::ofstream(dir / "nul.json", std::ios::binary) << std::string(nulText, sizeof nulText - 1);
    struct Case {
        std::filesystem::path file;
        const char* said;
    };
    const Case cases[] = {
        {dir / "pipe.json", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir, "not a regular file"},
        {dir / "huge.json", "more than the 1048576"},
        {dir / "nul.json", "byte 8 is a NUL byte"},
    };
    for (const Case& c : cases) {
        // Without this a message from an earlier case could satisfy the checks of a later one.
        tw.log().clear();
        FileRemoteConfig config(c.file);
        EXPECT_EQ(config.size(), 0u) << c.file;
        EXPECT_EQ(config.getInt("k", 7).value, 7) << c.file;
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, c.file.string() + ": ")) << c.file;
        EXPECT_TRUE(tw.log().contains(engine::log::Level::Warning, c.said))
            << c.file << " should say " << c.said;
    }
    std::filesystem::remove_all(dir);
}

// A long value the game cannot read is named in the log by its start and its length only.
TEST(RemoteConfig, ALongValueIsShortenedInTheLog) {
    engine::test::TestWorld tw;
    const auto dir =
        std::filesystem::temp_directory_path() / ("seaguard-remote-long-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The closing x makes the value no number at all. With the 500000 nines it comes to the 500001
    // bytes that the log must state.
    std::ofstream(dir / "long.json") << "{\"INTERSTITIAL_AD_TIME_INTERVAL\": \"" << std::string(500000, '9')
                                     << "x\"}";
    FileRemoteConfig config(dir / "long.json");
    EXPECT_EQ(config.getInt("INTERSTITIAL_AD_TIME_INTERVAL", 20).value, 20);
    ASSERT_TRUE(tw.log().contains(engine::log::Level::Warning, "/INTERSTITIAL_AD_TIME_INTERVAL: expected"));
    // The limit holds for each captured line, not only the warning about this key. The failure
    // message is cut as well, so a failing run does not print the whole value.
    for (const auto& line : tw.log().lines()) EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 200);
    EXPECT_TRUE(tw.log().contains("(500001 bytes in all)"));
    std::filesystem::remove_all(dir);
}

}  // namespace
