#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the command line asks the host to do.
struct Options {
    bool headless = false;
    // Frames to run before quitting; 0 runs until the window closes (or forever headless).
    int64_t frames = 0;
    uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::filesystem::path logFile;
    // Scene to start in, by name or build index; the boot scene by default.
    std::string scene = "0";
    std::filesystem::path screenshot;
    bool quiet = false;
};

// Parses argv; returns nothing (after printing help or the error) when the host should exit
// with exitCode.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace app
