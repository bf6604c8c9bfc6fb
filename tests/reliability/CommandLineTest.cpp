#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Host.h"
#include "tests/reliability/ReliabilityFixture.h"

namespace reliability {
namespace {

// What the game program printed and how it ended.
struct Printed {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the game program with its console output kept in files of folder.
Printed runPrinting(const fs::path& folder, std::vector<std::string> arguments) {
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    std::vector<std::string> words{SEAGUARD_GAME_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    Printed printed;
    printed.exitCode = waitForGame(pid);
    printed.out = readText(out);
    printed.err = readText(err);
    return printed;
}

// A command line the game refuses stops it before it touches the data folder: a gun id the game
// does not have never reaches the save.
TEST(CommandLine, ARefusedCommandLineExitsWithTheUsageCodeAndLeavesTheSaveAlone) {
    TempFolder folder("command-line");
    const std::string data = (folder.path() / "data").string();
    const std::vector<std::vector<std::string>> lines = {
        {"--gun", "9"},
        {"--gun", "4"},
        {"--frames", "-1"},
        {"--mission", "0"},
        {"--levels", "abc", "--autoplay"},
        {"--seed", "-5"},
        {"--seed", "18446744073709551616"},
        {"--levels", "3"},
        {"--store"},
        {"--reward", "triple"},
        {"--no-such-option"},
    };
    for (std::vector<std::string> args : lines) {
        std::string line;
        for (const std::string& word : args) line += word + " ";
        // In front: a later copy of an option counts, and each case's own value must be the one read.
        args.insert(args.begin(), {"--headless", "--frames", "5", "--seed", "1", "--data-dir", data});
        const Printed run = runPrinting(folder.path(), args);
        EXPECT_EQ(run.exitCode, app::kExitUsage) << line;
        EXPECT_EQ(run.err.rfind("seaguard: ", 0), 0u) << line << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << line << ": one line: " << run.err;
        EXPECT_FALSE(fs::exists(folder.path() / "data" / "prefs.db")) << line;
    }
}

// The game's bare debug lines stay in the log file as they are and keep off the console unless
// asked for.
TEST(CommandLine, DebugLinesGoToTheLogFileAndToTheConsoleOnlyWhenVerbose) {
    TempFolder folder("command-line");
    for (const bool verbose : {false, true}) {
        const fs::path data = folder.path() / (verbose ? "verbose" : "plain");
        std::vector<std::string> args{"--headless", "--autoplay",     "--frames",   "900",        "--seed",
                                      "1",          "--no-analytics", "--data-dir", data.string()};
        if (verbose) args.push_back("--verbose");
        const Printed run = runPrinting(folder.path(), args);
        ASSERT_EQ(run.exitCode, app::kExitOk) << run.err;
        const std::string log = readText(data / "seaguard.log");
        for (const char* trace : {"degubb2", "played"}) {
            EXPECT_NE(log.find(std::string("[debug] ") + trace + "\n"), std::string::npos) << trace;
            EXPECT_EQ(run.out.find(trace) != std::string::npos, verbose)
                << trace << (verbose ? "" : " on the console");
        }
        EXPECT_NE(run.out.find("Loading scene"), std::string::npos) << "the rest of the log still shows";
    }
}

// Without --seed every run is a new one, and the log says which, so that it can be played again.
TEST(CommandLine, ARunWithoutASeedPicksAFreshOneAndSaysItInTheLogAndTheReport) {
    TempFolder folder("command-line");
    std::vector<std::string> seeds;
    for (int run = 0; run < 3; ++run) {
        const fs::path data = folder.path() / ("run" + std::to_string(run));
        const fs::path report = data / "report.json";
        const Printed printed = runPrinting(
            folder.path(), {"--headless", "--quiet", "--autoplay", "--frames", "30", "--no-analytics",
                            "--report", report.string(), "--data-dir", data.string()});
        ASSERT_EQ(printed.exitCode, app::kExitOk) << printed.err;
        const std::string log = readText(data / "seaguard.log");
        const size_t at = log.find("Random seed ");
        ASSERT_NE(at, std::string::npos) << log;
        const std::string seed = log.substr(at + 12, log.find(' ', at + 12) - (at + 12));
        EXPECT_NE(log.find("--seed " + seed + " plays it again"), std::string::npos) << log;
        EXPECT_NE(readText(report).find("\"seed\": " + seed), std::string::npos) << readText(report);
        seeds.push_back(seed);
    }
    EXPECT_FALSE(seeds[0] == seeds[1] && seeds[1] == seeds[2]) << "every run without --seed is the same run";

    const fs::path data = folder.path() / "given";
    ASSERT_EQ(runPrinting(folder.path(), {"--headless", "--quiet", "--frames", "5", "--seed", "42",
                                          "--data-dir", data.string()})
                  .exitCode,
              app::kExitOk);
    EXPECT_NE(readText(data / "seaguard.log").find("Random seed 42\n"), std::string::npos);
}

}  // namespace
}  // namespace reliability
