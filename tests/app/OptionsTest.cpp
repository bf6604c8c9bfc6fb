#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace app {
namespace {

// Runs the parser on a command line (without the program name); exitCode is set on refusal.
std::optional<Options> parse(std::vector<std::string> args, int& exitCode) {
    args.insert(args.begin(), "seaguard");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto options = parseOptions(static_cast<int>(argv.size()), argv.data(), exitCode);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return options;
}

std::string commandLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    return line;
}

TEST(Options, ScreenshotAndWindowOptionsAreReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        int width = 1280;
        int height = 720;
    };
    const Case cases[] = {
        {{}, true},
        {{"--screenshot", "shot.png", "--frames", "3"}, true},
        {{"--size", "640x360"}, true, 640, 360},
        {{"--size", "800X600", "--fullscreen"}, true, 800, 600},
        {{"--screenshot", "shot.png"}, false},                                 // which frame?
        {{"--headless", "--screenshot", "shot.png", "--frames", "3"}, false},  // nothing to draw
        {{"--size", "640"}, false},
        {{"--size", "0x360"}, false},
        {{"--size", "-640x360"}, false},
        {{"--size", "640x360x2"}, false},
        {{"--size", "99999x360"}, false},
        {{"--size", "x"}, false},
    };
    for (const Case& c : cases) {
        const std::string line = commandLine(c.args);
        int exitCode = 0;
        const std::optional<Options> options = parse(c.args, exitCode);
        ASSERT_EQ(options.has_value(), c.accepted) << line;
        if (!options) {
            EXPECT_NE(exitCode, 0) << line << ": a refused command line fails";
            continue;
        }
        EXPECT_EQ(options->windowWidth, c.width) << line;
        EXPECT_EQ(options->windowHeight, c.height) << line;
    }
}

TEST(Options, DesktopSwitchesAreReadAndVersionPrintsAndQuits) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        bool windowed = false, sound = true, showFps = false, fullscreen = false;
    };
    const Case cases[] = {
        {{}, true},
        {{"--windowed"}, true, true},
        {{"--no-sound", "--show-fps"}, true, false, false, true},
        {{"--fullscreen"}, true, false, true, false, true},
        {{"--windowed", "--fullscreen"}, false},  // one or the other
    };
    for (const Case& c : cases) {
        const std::string line = commandLine(c.args);
        int exitCode = 0;
        const std::optional<Options> options = parse(c.args, exitCode);
        ASSERT_EQ(options.has_value(), c.accepted) << line;
        if (!options) {
            EXPECT_NE(exitCode, 0) << line;
            continue;
        }
        EXPECT_EQ(options->windowed, c.windowed) << line;
        EXPECT_EQ(options->sound, c.sound) << line;
        EXPECT_EQ(options->showFps, c.showFps) << line;
        EXPECT_EQ(options->fullscreen, c.fullscreen) << line;
    }

    std::vector<std::string> args{"seaguard", "--version"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    int exitCode = -1;
    testing::internal::CaptureStdout();
    const std::optional<Options> options = parseOptions(2, argv.data(), exitCode);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(options.has_value());
    EXPECT_EQ(exitCode, 0) << "printing the version is a success";
    EXPECT_EQ(printed.rfind("seaguard ", 0), 0u) << printed;
}

}  // namespace
}  // namespace app
