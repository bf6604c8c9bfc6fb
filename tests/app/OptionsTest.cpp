/*
 * Runs the command-line parser on tables of argument lists and checks what it accepts, what it
 * refuses and how it words a refusal. The tests go through one helper, which builds an argv,
 * captures both output streams and hands back the options, the exit code and the error text. The
 * tables leave out fields that should hold the parser's defaults, so an empty command line doubles
 * as a check of those defaults. The later tests look at the text itself: one line, starting with
 * the program's name, naming the option and the value it got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"

namespace app {
namespace {

// Runs the parser on a command line (without the program name); exitCode is set on refusal and
// what the parser printed on the error stream goes to message.
std::optional<Options> parse(std::vector<std::string> args, int& exitCode, std::string* message = nullptr) {
    // The parser expects argv[0] to be the program's name, so it goes in front. The list was taken
    // by value, so the caller's copy, which is used again in messages and checks, stays as it was.
    args.insert(args.begin(), "seaguard");
    std::vector<char*> argv;
    // These pointers look into the strings of args, so args must not grow or change from here
    // until the parser has returned. The loop takes references because a copy would die at the end
    // of its turn and leave its pointer dangling.
    for (std::string& a : args) argv.push_back(a.data());
    // GoogleTest allows one open capture per stream, so both must be closed again before the next
    // call of this helper.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto options = parseOptions(static_cast<int>(argv.size()), argv.data(), exitCode);
    // The standard output is thrown away, but the call is still needed to end the capture.
    testing::internal::GetCapturedStdout();
    const std::string printed = testing::internal::GetCapturedStderr();
    if (message) *message = printed;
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
        // Rows that give no size expect 1280x720, so they also check that unrelated options leave
        // the window's size alone.
        bool accepted;
        int width = 1280;
        int height = 720;
    };
    // The size may be written with a small or a capital X, as 800X600 shows. The refused rows try
    // a missing height, a zero, a minus sign, a third number, a width far too large and no numbers
    // at all.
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
        int exitCode = 0;
        const std::optional<Options> options = parse(c.args, exitCode);
        // An assertion here ends the whole test at the first wrong row. Past it, options is empty
        // exactly when the row expected a refusal, so the checks below the continue can read it.
        ASSERT_EQ(options.has_value(), c.accepted) << line;
        if (!options) {
            EXPECT_EQ(exitCode, kExitUsage) << line << ": a refused command line fails";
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
        // These are the values expected when a row names no service option: demo ads, a fill of
        // 100 and analytics on.
        std::string ads = "demo";
        int fill = 100;
        bool analytics = true;
    };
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
        // The table says whether analytics stay on, while the option says they are off, hence the
        // negation: the row with --no-analytics holds false and expects noAnalytics to be true.
        EXPECT_EQ(options->noAnalytics, !c.analytics) << line;
    }
}

TEST(Options, TheAutopilotAndStartOptionsAreReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        std::string autoplay = "";
        int mission = 0;
        // Gun 0 is a valid id, so -1 stands for no gun given; missions count from 1, which leaves
        // 0 free for the same use.
        int gun = -1;
    };
    // A bare --autoplay reads as "play", while no --autoplay at all leaves the text empty.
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

TEST(Options, ABadValueIsRefusedInOneLineNamingTheOptionWhatItTakesAndWhatItGot) {
    struct Case {
        std::vector<std::string> args;
        std::string accepts;  // words of the message that say what the option takes
    };
    // Several rows sit just past a limit: gun 4 after 3, a fill of 101 after 100, and
    // 18446744073709551616, which is 2^64 and one more than a 64-bit seed can hold. Others look
    // like numbers but are not plain decimal digits: 1e3, 0x10, and 3 with a space before it.
    const Case cases[] = {
        {{"--gun", "9"}, "a gun id from 0 to 3"},
        {{"--gun", "4"}, "a gun id from 0 to 3"},
        {{"--gun", "-1"}, "a gun id from 0 to 3"},
        {{"--frames", "-1"}, "0 or more"},
        {{"--frames", "1e3"}, "0 or more"},
        {{"--mission", "0"}, "1 or more"},
        {{"--mission", "99999999999"}, "1 or more"},
        {{"--autoplay", "--levels", "abc"}, "1 or more"},
        {{"--autoplay", "--levels", " 3"}, "1 or more"},
        {{"--seed", "-5"}, "from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        {{"--seed", "0x10"}, "from 0 to 18446744073709551615"},
        {{"--ad-fill", "101"}, "from 0 to 100"},
        {{"--ad-seconds", "nan"}, "from 0 to 3600"},
        {{"--ad-seconds", "inf"}, "from 0 to 3600"},
        {{"--ads", "real"}, "demo or none"},
        {{"--autoplay", "robot"}, "play, human or idle"},
        {{"--autoplay", "--reward", "double"}, "plain or triple"},
        {{"--size", "640"}, "WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        const std::string line = joined(c.args);
        int exitCode = 0;
        std::string message;
        ASSERT_FALSE(parse(c.args, exitCode, &message).has_value()) << line;
        EXPECT_EQ(exitCode, kExitUsage) << line;
        // The bad option and its value must be the last two words of a row. In --autoplay --levels
        // abc this picks --levels and abc, and skips the --autoplay that --levels needs.
        const std::string& option = c.args[c.args.size() - 2];
        const std::string& value = c.args.back();
        // The prefix "seaguard: " is 10 characters long, so the option's name must follow it
        // directly.
        EXPECT_EQ(message.find(option), message.find("seaguard: ") + 10) << line << " -> " << message;
        EXPECT_NE(message.find(c.accepts), std::string::npos) << line << " -> " << message;
        // The value must come back in quotes just as typed, so the row with " 3" also checks that
        // its leading space is kept.
        EXPECT_NE(message.find("got \"" + value + "\""), std::string::npos) << line << " -> " << message;
        // The first line break must be the last character, which rules out a second line.
        EXPECT_EQ(message.find('\n'), message.size() - 1) << line << ": one line -> " << message;
        EXPECT_EQ(message.find("not in range"), std::string::npos) << line << " -> " << message;
    }
}

TEST(Options, AnOptionForTheAutopilotWithoutTheAutopilotSaysWhatItNeeds) {
    // The option under test must come first in its row, because the check on the message builds
    // its text from args[0].
    const std::vector<std::vector<std::string>> lines = {
        {"--levels", "3"}, {"--store"}, {"--reward", "triple"}, {"--report", "run.json"}};
    for (const auto& args : lines) {
        int exitCode = 0;
        std::string message;
        EXPECT_FALSE(parse(args, exitCode, &message).has_value()) << joined(args);
        EXPECT_EQ(exitCode, kExitUsage) << joined(args);
        EXPECT_NE(message.find(args[0] + " needs --autoplay"), std::string::npos) << message;
        // The same words with --autoplay added must pass, which shows that its absence was the
        // only reason for the refusal. It is added at the end, so the order of the two must not
        // matter.
        std::vector<std::string> withPilot = args;
        withPilot.push_back("--autoplay");
        EXPECT_TRUE(parse(withPilot, exitCode).has_value()) << joined(withPilot);
    }
}

TEST(Options, TheParsersOwnRefusalsAreOneLineWithTheUsageExitCode) {
    // One row for each kind of mistake: an unknown option, a word that belongs to no option, an
    // option without its value, and two options that exclude each other.
    const std::vector<std::vector<std::string>> lines = {
        {"--bogus"}, {"stray"}, {"--gun"}, {"--fullscreen", "--windowed"}};
    for (const auto& args : lines) {
        int exitCode = 0;
        std::string message;
        EXPECT_FALSE(parse(args, exitCode, &message).has_value()) << joined(args);
        EXPECT_EQ(exitCode, kExitUsage) << joined(args);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the prefix.
        EXPECT_EQ(message.rfind("seaguard: ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

TEST(Options, TheSeedIsTheOneGivenOrAFreshOneEachRun) {
    int exitCode = 0;
    // This is 2^64 - 1, the largest seed; a parser that went through a signed or floating-point
    // number would not return it exactly.
    const auto given = parse({"--seed", "18446744073709551615"}, exitCode);
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given->seed, 18446744073709551615ULL);
    EXPECT_TRUE(given->seedGiven);
    // Three runs without --seed drawing the same seed would be one chance in 2^64.
    std::vector<uint64_t> seeds;
    for (int run = 0; run < 3; ++run) {
        const auto options = parse({}, exitCode);
        ASSERT_TRUE(options.has_value());
        EXPECT_FALSE(options->seedGiven);
        seeds.push_back(options->seed);
    }
    // Only three equal seeds fail the test; one equal pair is let through.
    EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2]) << "every run without --seed is the same run";
}

}  // namespace
}  // namespace app
