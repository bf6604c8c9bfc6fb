/*
 * Turns the command line into an Options value. Each option is bound to a field or a small
 * callback, CLI11 checks single values while parsing, and checkCombinations then looks at rules
 * that span several options. Every refusal is thrown as a CLI11 parse error, so one catch block
 * prints it and sets the exit code.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace app {
namespace {

constexpr int kLargestSide = 16384;

// The whole text has to be one plain decimal number: from_chars takes no leading space or plus
// sign, and the test against end refuses leftovers such as "720px". Zero and negative numbers
// parse but fail the range test. side may already be overwritten when this returns false.
bool parseSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    return error == std::errc() && stop == end && side >= 1 && side <= kLargestSide;
}

// Combinations that cannot work, said in a way that tells the player what to type instead.
void checkCombinations(const Options& o) {
    // A screenshot needs a drawn frame, which a headless run never produces.
    if (o.headless && !o.screenshot.empty())
        throw CLI::ValidationError(
            "--screenshot draws a frame and --headless draws nothing: drop --headless "
            "(--screenshot already runs without a visible window)");
    // An empty autoplay means the autopilot is off, so there would be nobody to write the report.
    if (o.autoplay.empty() && (!o.report.empty()))
        throw CLI::ValidationError("--report needs --autoplay: only the autopilot writes a report");
    // frames defaults to 0, which means no limit, so without --frames there is no last frame to
    // capture.
    if (!o.screenshot.empty() && o.frames <= 0)
        throw CLI::ValidationError(
            "--screenshot needs --frames N (N >= 1): the number of the frame to capture");
}

}  // namespace

bool parseWindowSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "1280x720" gives 1280 and 720. In "1280x720x2" the second half
    // is "720x2", which parseSide refuses.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    // Both sides are read into locals, so the caller's width and height stay as they were unless
    // the whole text is valid.
    int w = 0;
    int h = 0;
    if (!parseSide(std::string_view(text).substr(0, x), w) ||
        !parseSide(std::string_view(text).substr(x + 1), h))
        return false;
    width = w;
    height = h;
    return true;
}

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    // The options below hold references to fields of o, so o must outlive cli. A field whose
    // option is not given keeps its default from Options.h.
    CLI::App cli{"Seaguard: defend the bases at sea"};
    cli.add_flag("--headless", o.headless, "Run without a window on virtual clocks, as fast as possible");
    cli.add_option("--frames", o.frames, "Quit after this many frames (0: never)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator, for repeatable runs");
    cli.add_option("--data-dir", o.dataDir, "Folder for saved preferences, the log and screenshots");
    cli.add_option("--content-dir", o.contentDir, "Folder with scenes, templates, sounds and animations");
    cli.add_option("--log-file", o.logFile,
                   "Write the log to this file (default: the data folder's seaguard.log)");
    cli.add_option("--scene", o.scene, "Scene to start in, by name or build index");
    cli.add_option("--screenshot", o.screenshot,
                   "Run --frames N fixed 1/60 s frames without a visible window, write a PNG of the last "
                   "one to this file and quit");
    // One text fills two fields, so this needs a callback. The error it throws names the option
    // and takes the same way out as CLI11's own checks.
    cli.add_option_function<std::string>(
           "--size",
           [&o](const std::string& text) {
               if (!parseWindowSize(text, o.windowWidth, o.windowHeight))
                   throw CLI::ValidationError("--size",
                                              "expected WIDTHxHEIGHT such as 1280x720, got \"" + text + "\"");
           },
           "Window size (and screenshot size) as WIDTHxHEIGHT, 1280x720 by default")
        ->type_name("WxH");
    // The pointer is kept so that --windowed can name this flag as its opposite; giving both is a
    // parse error.
    auto* fullscreen =
        cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter switches)");
    cli.add_flag("--windowed", o.windowed, "Start in a window (F11 or Alt+Enter switches)")
        ->excludes(fullscreen);
    // The flag switches off a field that is true by default, so it goes through a callback instead
    // of being bound directly.
    cli.add_flag(
        "--no-sound", [&o](int64_t) { o.sound = false; }, "Play without sound (no audio device is opened)");
    cli.add_flag("--show-fps", o.showFps, "Show the frame rate in a corner of the screen for this run");
    cli.set_version_flag("--version", std::string("seaguard ") + SEAGUARD_VERSION,
                         "Print the game's version and quit");
    cli.add_flag("--quiet", o.quiet, "Do not print the log on the console");
    // The value is optional, so --autoplay may stand alone; the empty mode that can leave is
    // filled in after parsing.
    cli.add_option("--autoplay", o.autoplay,
                   "Let the autopilot play through input only: play (aim and fire at once), human (a "
                   "person's reaction time, hand speed and aim error) or idle (never fire)")
        ->expected(0, 1)
        ->default_str("play")
        ->check(CLI::IsMember({"play", "human", "idle"}));
    cli.add_option("--levels", o.levels, "Levels the autopilot plays before the game quits")
        ->check(CLI::PositiveNumber);
    cli.add_option("--reward", o.reward,
                   "How the autopilot collects a won level's coins: plain, or triple for a rewarded video")
        ->check(CLI::IsMember({"plain", "triple"}));
    cli.add_flag(
        "--store", o.visitStore,
        "The autopilot visits the store before each level, buys what it can and plays the next gun it owns");
    cli.add_option("--report", o.report, "Write the autopilot's account of the run to this JSON file");
    // Negative ids are refused here, which leaves the default of -1 to mean that no gun was
    // chosen.
    cli.add_option("--gun", o.gun, "Save this gun id as the selected gun before the game starts")
        ->check(CLI::NonNegativeNumber);
    // Missions count from 1, so 0 is free to mean that none was chosen.
    cli.add_option("--mission", o.mission,
                   "Start at this mission: save its level counter (and, past Mission 1, the tutorial as "
                   "done) before the game starts")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--debug-keys", o.debugKeys,
                 "Turn on the developer keys that change play (L: every aircraft fires)");
    cli.add_option(
           "--ads", o.ads,
           "Ad network: demo (adverts shown as cards in the game) or none (no adverts; rewarded videos "
           "end unwatched)")
        ->check(CLI::IsMember({"demo", "none"}));
    cli.add_option("--ad-fill", o.adFill,
                   "Percent of adverts asked for that the demo network shows (default 100)")
        ->check(CLI::Range(0, 100));
    cli.add_option("--ad-seconds", o.adSeconds, "Seconds of real time each demo advert lasts (default 5)")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option(
        "--remote-config", o.remoteConfig,
        "JSON file of remote parameters (default: remote-config.json in the data folder, if there)");
    cli.add_flag("--no-analytics", o.noAnalytics, "Keep no analytics.jsonl in the data folder");
    cli.add_flag("--no-save", o.noSave,
                 "Play from the saved progress without saving anything (runs beside another game on the "
                 "same data folder)");
    try {
        cli.parse(argc, argv);
        // "--autoplay" alone means the autopilot that plays.
        if (cli.count("--autoplay") > 0 && o.autoplay.empty()) o.autoplay = "play";
        // This has to follow the filling in of the autoplay mode: "--autoplay --report run.json"
        // may leave the mode empty until then, and the report would be refused as having no
        // autopilot.
        checkCombinations(o);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive here as exceptions. exit prints the help, the version
        // or the error, and returns 0 for the first two and a nonzero code for an error.
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    return o;
}

}  // namespace app
