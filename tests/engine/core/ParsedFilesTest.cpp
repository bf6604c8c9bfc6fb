#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/detail/ParsedFiles.h"

namespace {

namespace fs = std::filesystem;

struct ParsedFilesTest : ::testing::Test {
    void SetUp() override {
        folder = fs::temp_directory_path() / ("seaguard-parsed-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        file = folder / "Scene.json";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    void write(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

    fs::path folder;
    fs::path file;
    engine::detail::ParsedFiles files;
};

// A reload of an unchanged file reuses its parse; any change of time or size is read again,
// and a file that has gone is an error naming it.
TEST_F(ParsedFilesTest, AFileIsParsedAgainOnlyWhenItChanged) {
    std::string error;
    write(R"({"level": 1})");
    const auto written = fs::last_write_time(file);
    const nlohmann::json* first = files.load(file, error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(files.load(file, error), first) << "unchanged: the same parse";

    write(R"({"level": 2})");  // same size
    fs::last_write_time(file, written + std::chrono::seconds(1));
    const nlohmann::json* newer = files.load(file, error);
    ASSERT_NE(newer, nullptr) << error;
    EXPECT_EQ((*newer)["level"], 2) << "a later modification time is read again";

    write(R"({"level": 30})");  // one byte longer, time set back to what it was
    fs::last_write_time(file, written + std::chrono::seconds(1));
    const nlohmann::json* longer = files.load(file, error);
    ASSERT_NE(longer, nullptr) << error;
    EXPECT_EQ((*longer)["level"], 30) << "another size is read again";

    fs::remove(file);
    EXPECT_EQ(files.load(file, error), nullptr);
    EXPECT_NE(error.find("Scene.json"), std::string::npos) << error;
}

}  // namespace
