#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/desktop/Screenshots.h"

namespace app {
namespace {

TEST(Screenshots, FilesAreNamedByTimeAndNeverOverwritten) {
    std::tm time{};
    time.tm_year = 2024 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 31;
    time.tm_hour = 18;
    time.tm_min = 45;
    time.tm_sec = 2;
    EXPECT_EQ(screenshotName(time), "seaguard-20240131-184502.png");

    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("screenshots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path first = nextScreenshotFile(folder);
    EXPECT_EQ(first.parent_path(), folder);
    EXPECT_EQ(first.extension(), ".png");
    std::ofstream(first) << "taken";
    const std::filesystem::path second = nextScreenshotFile(folder);
    // Within the same second the second one is numbered; a second later it has a new time.
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(second));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
