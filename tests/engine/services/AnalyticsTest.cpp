/*
 * Writes events through the process-wide Analytics instance into a JSON Lines file, then reads the
 * file back and parses it line by line. The sink is handed over with setCurrent() and taken out
 * again before the file is opened for reading. A second sink, used directly, covers a file that
 * cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::services::Analytics;
using engine::services::JsonLinesAnalytics;

TEST(Analytics, TheFileSinkWritesOneJsonObjectPerLine) {
    engine::test::TestWorld tw;
    auto file = std::filesystem::temp_directory_path() / "seaguard-analytics-test.jsonl";
    std::filesystem::remove(file);
    {
        Analytics::setCurrent(std::make_unique<JsonLinesAnalytics>(file));
        // The value holds quotes and a line break. Written unescaped, the break would split the
        // object over two lines and the parse below would throw.
        Analytics::current().logEvent("level_start", {{"level", "3"}, {"gun", "Sniper \"M\"\n"}});
        Analytics::current().logEvent("level_fail");
        Analytics::setCurrent(nullptr);
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["parameters"]["gun"], "Sniper \"M\"\n");
    EXPECT_EQ(lines[1]["event"], "level_fail");
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json::object());
    for (const nlohmann::json& line : lines) {
        ASSERT_TRUE(line["time"].is_string());
        const std::string time = line["time"];
        EXPECT_EQ(time.size(), 24u) << time;
        EXPECT_EQ(time.back(), 'Z') << "UTC, whatever the machine's time zone: " << time;
    }
    std::filesystem::remove(file);

    // The parent folder does not exist, so opening fails. Logging must still return normally, with
    // the error left in the log of the TestWorld made at the top.
    JsonLinesAnalytics nowhere(std::filesystem::temp_directory_path() / "no-such-folder" / "events.jsonl");
    nowhere.logEvent("level_complete");
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_TRUE(tw.log().contains(engine::log::Level::Error, "events are not kept"));
}

}  // namespace
