/*
 * Checks which command lines parseOptions accepts and which values it then gives. Each test walks
 * a table of cases: the arguments go through parse, acceptance is compared first, and the values
 * are compared only for accepted lines. The expected values in a case default to those of an empty
 * command line, so a case names just what its arguments change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace app {
namespace {

// Runs the parser on a command line (without the program name); exitCode is set on refusal.
std::optional<Options> parse(std::vector<std::string> args, int& exitCode) {
    // The parser expects the program name in argv[0]. It goes in before the pointers are taken,
    // since inserting can move the strings and leave earlier pointers dangling.
    args.insert(args.begin(), "seaguard");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // Keeps the parser's messages out of the test log. Each capture has to be ended by its
    // matching call below, because googletest aborts when a second capture of the same stream
    // starts.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto options = parseOptions(static_cast<int>(argv.size()), argv.data(), exitCode);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return options;
}

// The command line as typed, for messages.
std::string joined(const std::vector<std::string>& args) {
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
    // A size is two numbers with x or X between them; a missing, zero, negative, extra or far too
    // large part refuses the line. A screenshot needs --frames and cannot go with --headless.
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
        const std::string line = joined(c.args);
        // Starts at success, so a refusal that left it untouched would fail the check below.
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

TEST(Options, TheServiceOptionsAreReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        std::string ads = "demo";
        int fill = 100;
        bool analytics = true;
    };
    // For --ad-seconds and --remote-config only acceptance is checked; their values are not
    // compared.
    const Case cases[] = {
        {{}, true},
        {{"--ads", "none"}, true, "none"},
        {{"--ads", "demo", "--ad-fill", "40", "--ad-seconds", "0.5"}, true, "demo", 40},
        {{"--no-analytics", "--remote-config", "remote.json"}, true, "demo", 100, false},
        {{"--ads", "real"}, false},
        {{"--ad-fill", "101"}, false},
        {{"--ad-fill", "-1"}, false},
        {{"--ad-seconds", "-2"}, false},
    };
    for (const Case& c : cases) {
        const std::string line = joined(c.args);
        int exitCode = 0;
        const std::optional<Options> options = parse(c.args, exitCode);
        ASSERT_EQ(options.has_value(), c.accepted) << line;
        if (!options) continue;
        EXPECT_EQ(options->ads, c.ads) << line;
        EXPECT_EQ(options->adFill, c.fill) << line;
        // The option is stored as a negative, the case as a positive.
        EXPECT_EQ(options->noAnalytics, !c.analytics) << line;
    }
}

TEST(Options, TheAutopilotAndStartOptionsAreReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        std::string autoplay = "";
        int mission = 0;
        int gun = -1;
    };
    // --autoplay takes an optional mode and means play without one. Missions count from 1, so 0 is
    // refused as an argument and can stand for none given, as -1 does for the gun.
    const Case cases[] = {
        {{}, true},
        {{"--autoplay"}, true, "play"},
        {{"--autoplay", "human", "--mission", "7", "--gun", "3"}, true, "human", 7, 3},
        {{"--autoplay", "idle", "--mission", "1"}, true, "idle", 1},
        {{"--autoplay", "robot"}, false},
        {{"--mission", "0"}, false},
        {{"--mission", "-2"}, false},
        {{"--mission", "two"}, false},
    };
    for (const Case& c : cases) {
        const std::string line = joined(c.args);
        int exitCode = 0;
        const std::optional<Options> options = parse(c.args, exitCode);
        ASSERT_EQ(options.has_value(), c.accepted) << line;
        if (!options) continue;
        EXPECT_EQ(options->autoplay, c.autoplay) << line;
        EXPECT_EQ(options->mission, c.mission) << line;
        EXPECT_EQ(options->gun, c.gun) << line;
    }
}

}  // namespace
}  // namespace app
