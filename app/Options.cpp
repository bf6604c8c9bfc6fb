#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App cli{"Seaguard: defend the bases at sea"};
    cli.add_flag("--headless", o.headless, "Run without a window on virtual clocks, as fast as possible");
    cli.add_option("--frames", o.frames, "Quit after this many frames (0: never)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator, for repeatable runs");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved preferences and the log");
    cli.add_option("--content-dir", o.contentDir, "Folder with scenes, templates, sounds and animations");
    cli.add_option("--log-file", o.logFile,
                   "Write the log to this file (default: the data folder's seaguard.log)");
    cli.add_option("--scene", o.scene, "Scene to start in, by name or build index");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame and quit (with --frames)");
    cli.add_flag("--quiet", o.quiet, "Do not print the log on the console");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    return o;
}

}  // namespace app
