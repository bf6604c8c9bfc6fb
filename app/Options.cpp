/*
 * Turns argv into a checked Options in three steps: the parser sorts the words, readValues
 * converts the texts held in Typed, and checkCombinations looks at the options together. The order
 * matters, because the later steps ask the parser which options were given and the last one also
 * reads converted values. Failures in these steps travel as exceptions to parseOptions, which
 * prints one line and gives back an exit code. Options left out keep the defaults set in the
 * struct.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <limits>
#include <random>

#include "app/Host.h"
#include "app/OptionValues.h"

namespace app {
namespace {

constexpr int kLargestSide = 16384;
// Counts are read as 64-bit and then cast to int; this ceiling keeps the cast from changing the
// value.
constexpr int64_t kLargestCount = std::numeric_limits<int32_t>::max();

// Takes plain digits within the limit. An empty text fails in from_chars, and "-5" reads as a
// number but is refused by the lower bound. The caller's side may have been written even when the
// result is false.
bool parseSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, side);
    return error == std::errc() && stop == end && side >= 1 && side <= kLargestSide;
}

// Every value as typed: the parser routes the words, readValues() says what is wrong with them.
struct Typed {
    std::string frames, seed, levels, gun, mission, upgrades, adFill, adSeconds, size, autoplay, reward, ads;
};

// Converts the texts that were given and leaves the other fields of o alone. It asks the parser's
// count instead of testing for an empty text, so an option typed with an empty value is still
// checked and refused where a number is needed. The first bad value throws, which leaves later
// ones unread.
void readValues(const CLI::App& cli, const Typed& t, Options& o) {
    const auto given = [&cli](const char* option) { return cli.count(option) > 0; };
    if (given("--frames"))
        o.frames = readWhole("--frames", t.frames, 0, std::numeric_limits<int64_t>::max(),
                             "a whole number of frames, 0 or more (0: never stop)");
    // seedGiven records that a seed was typed, because the value cannot tell: "--seed 1" equals
    // the default.
    if (given("--seed")) {
        o.seed = readUnsigned("--seed", t.seed, "a whole number from 0 to 18446744073709551615");
        o.seedGiven = true;
    }
    if (given("--levels"))
        o.levels = static_cast<int>(
            readWhole("--levels", t.levels, 1, kLargestCount, "a whole number of levels, 1 or more"));
    if (given("--gun"))
        o.gun = static_cast<int>(readWhole("--gun", t.gun, 0, kGunCount - 1,
                                           "a gun id from 0 to 3 (0 sniper rifle, 1 rocket launcher, 2 burst "
                                           "machine gun, 3 crosshair machine gun)"));
    if (given("--mission"))
        o.mission = static_cast<int>(
            readWhole("--mission", t.mission, 1, kLargestCount, "a mission number, 1 or more"));
    if (given("--upgrades"))
        o.upgrades = static_cast<int>(readWhole("--upgrades", t.upgrades, 0, 4, "an upgrade level, 0 to 4"));
    if (given("--ad-fill"))
        o.adFill = static_cast<int>(readWhole("--ad-fill", t.adFill, 0, 100, "a percentage from 0 to 100"));
    if (given("--ad-seconds"))
        o.adSeconds = readDecimal("--ad-seconds", t.adSeconds, 0.0, 3600.0, "seconds from 0 to 3600");
    // A refused size leaves the default width and height as they were.
    if (given("--size") && !parseWindowSize(t.size, o.windowWidth, o.windowHeight))
        throw UsageError("--size accepts WIDTHxHEIGHT, each from 1 to 16384, such as 1280x720, got \"" +
                         t.size + "\"");
    if (given("--autoplay")) {
        // "--autoplay" alone means the autopilot that plays.
        o.autoplay = t.autoplay.empty() ? "play" : t.autoplay;
        checkChoice("--autoplay", o.autoplay, {"play", "human", "idle"});
    }
    // The word is checked before it is stored, and without the option the default "plain" stays.
    if (given("--reward")) {
        checkChoice("--reward", t.reward, {"plain", "triple"});
        o.reward = t.reward;
    }
    if (given("--ads")) {
        checkChoice("--ads", t.ads, {"demo", "none"});
        o.ads = t.ads;
    }
}

// Combinations that cannot work, said in a way that tells the player what to type instead.
void checkCombinations(const CLI::App& cli, const Options& o) {
    if (o.headless && !o.screenshot.empty())
        throw UsageError(
            "--screenshot draws a frame and --headless draws nothing: drop --headless "
            "(--screenshot already runs without a visible window)");
    // These options mean nothing without the autopilot, except that --report also goes with
    // --replay. Presence is what counts, not the value: "--levels 1" alone is refused although 1
    // is the default.
    for (const char* option : {"--report", "--levels", "--store", "--reward"})
        if (o.autoplay.empty() && (o.replay.empty() || std::string_view(option) != "--report") &&
            cli.count(option) > 0)
            throw UsageError(std::string(option) + " needs --autoplay: it tells the autopilot what to do");
    // Again presence decides, so repeating a default such as "--ads demo" is refused too. --seed
    // is not in the list and is accepted beside --replay. With several of these given, the order
    // of the list decides which one the message names.
    if (!o.replay.empty()) {
        for (const char* option :
             {"--record", "--autoplay", "--gun", "--mission", "--levels", "--store", "--reward", "--ads",
              "--ad-fill", "--ad-seconds", "--scene", "--debug-keys", "--remote-config", "--upgrades"})
            if (cli.count(option) > 0)
                throw UsageError(
                    std::string(option) +
                    " cannot go with --replay: a replay plays with the choices it was recorded with");
    }
    // frames is 0 by default, so --screenshot by itself ends here, as does "--frames 0": without a
    // limit there is no last frame to capture.
    if (!o.screenshot.empty() && o.frames <= 0)
        throw UsageError("--screenshot needs --frames N (N >= 1): the number of the frame to capture");
}

// The parser's own refusals (an unknown option, a missing value) in the same plain words.
std::string plainMessage(const CLI::ParseError& e) {
    // Works from the type of the parser's exception and, within it, from the wording of its
    // message, so a change in the library's texts can change what is printed here. Types not
    // handled below, such as the clash of --windowed with --fullscreen, keep the library's own
    // text.
    std::string text = e.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        // The option's name stands before the first colon; if there is no colon, find gives npos
        // and the whole text is kept.
        const std::string option = text.substr(0, text.find(':'));
        if (text.find("missing") != std::string::npos) return option + " needs a value";
        return option + " takes one value and was given more";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
        // Keeps the tail from the colon on, which holds the words themselves: "...was not
        // expected: --foo" becomes "unknown option or stray word: --foo".
        const size_t colon = text.find(": ");
        return "unknown option or stray word" + (colon == std::string::npos ? "" : text.substr(colon));
    }
    return text;
}

// Prints to stderr, apart from normal output, and returns the code so that a catch block can
// assign it directly.
int refuseCommandLine(const std::string& message) {
    std::fprintf(stderr, "seaguard: %s (seaguard --help lists every option)\n", message.c_str());
    return kExitUsage;
}

}  // namespace

bool parseWindowSize(const std::string& text, int& width, int& height) {
    // The first x splits the text, so "1280x720x2" leaves "720x2" for the height, which parseSide
    // refuses. In "1280x" the height part is empty and is refused as well.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0;
    int h = 0;
    if (!parseSide(std::string_view(text).substr(0, x), w) ||
        !parseSide(std::string_view(text).substr(x + 1), h))
        return false;
    // Both results are written together after both sides have passed, so a failure cannot leave
    // half a size behind.
    width = w;
    height = h;
    return true;
}

uint64_t freshSeed() {
    // Short enough to type back after --seed, and plenty of different runs.
    std::random_device device;
    // The device gives a 32-bit value, at most 4294967295, so the seed has ten digits or fewer
    // although the type holds twenty.
    return device();
}

// exitCode is written just where nothing is returned; on success it keeps the caller's value.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
    // The parser holds references to fields of o and t and fills them during parse, so both must
    // live at least that long.
    Options o;
    Typed t;
    // Each option copies the parser's defaults when it is added, so the take-last policy has to be
    // set before the first add call.
    CLI::App cli{"Seaguard: defend the bases at sea"};
    // A script may append an option to a command line that has it already: the last one counts.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.add_flag("--headless", o.headless, "Run without a window on virtual clocks, as fast as possible");
    cli.add_option("--frames", t.frames, "Quit after this many frames (0: never)")->type_name("N");
    cli.add_option("--seed", t.seed,
                   "Seed of the random generator, for repeatable runs (default: a fresh one each run, "
                   "written to the log)")
        ->type_name("S");
    // Paths and the scene name go straight into o because their text is not checked here; options
    // with a range or a fixed set of words go through t.
    cli.add_option("--data-dir", o.dataDir, "Folder for saved preferences, the log and screenshots");
    cli.add_option("--content-dir", o.contentDir, "Folder with scenes, templates, sounds and animations");
    cli.add_option("--log-file", o.logFile,
                   "Write the log to this file (default: the data folder's seaguard.log)");
    cli.add_option("--scene", o.scene, "Scene to start in, by name or build index");
    cli.add_option("--screenshot", o.screenshot,
                   "Run --frames N fixed 1/60 s frames without a visible window, write a PNG of the last "
                   "one to this file and quit");
    cli.add_option("--size", t.size, "Window size (and screenshot size) as WIDTHxHEIGHT, 1280x720 by default")
        ->type_name("WxH");
    auto* fullscreen =
        cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter switches)");
    // Giving both flags makes the parser throw, which ends as a refused command line rather than
    // one flag winning.
    cli.add_flag("--windowed", o.windowed, "Start in a window (F11 or Alt+Enter switches)")
        ->excludes(fullscreen);
    // The flag says the opposite of the field, so a callback clears sound instead of binding to
    // it.
    cli.add_flag(
        "--no-sound", [&o](int64_t) { o.sound = false; }, "Play without sound (no audio device is opened)");
    cli.add_flag("--show-fps", o.showFps, "Show the frame rate in a corner of the screen for this run");
    cli.set_version_flag("--version", std::string("seaguard ") + SEAGUARD_VERSION,
                         "Print the game's version and quit");
    cli.add_flag("--quiet", o.quiet, "Do not print the log on the console");
    cli.add_flag("--verbose", o.verbose, "Print the game's debug lines on the console too");
    // expected(0, 1) makes the value optional. Without one, t.autoplay stays empty while the
    // option still counts as given, and readValues turns that into "play".
    cli.add_option("--autoplay", t.autoplay,
                   "Let the autopilot play through input only: play (aim and fire at once), human (a "
                   "person's reaction time, hand speed and aim error) or idle (never fire)")
        ->expected(0, 1)
        ->type_name("[play|human|idle]");
    cli.add_option("--levels", t.levels, "Levels the autopilot plays before the game quits (with --autoplay)")
        ->type_name("N");
    cli.add_option("--reward", t.reward,
                   "How the autopilot collects a won level's coins: plain, or triple for a rewarded video "
                   "(with --autoplay)")
        ->type_name("plain|triple");
    cli.add_flag("--store", o.visitStore,
                 "The autopilot visits the store before each level, buys what it can and plays the next gun "
                 "it owns (with --autoplay)");
    cli.add_option("--report", o.report,
                   "Write the autopilot's account of the run to this JSON file (with --autoplay)");
    cli.add_option("--gun", t.gun, "Save this gun id (0 to 3) as the selected gun before the game starts")
        ->type_name("ID");
    cli.add_option("--mission", t.mission,
                   "Start at this mission: save its level counter (and, past Mission 1, the tutorial as "
                   "done) before the game starts")
        ->type_name("N");
    cli.add_option("--upgrades", t.upgrades,
                   "Save every upgrade of every gun at this level (0 to 4) before the game starts, as a "
                   "player who bought them would have")
        ->type_name("LEVEL");
    cli.add_flag("--debug-keys", o.debugKeys,
                 "Turn on the developer keys that change play (L: every aircraft fires)");
    cli.add_option("--ads", t.ads,
                   "Ad network: demo (adverts shown as cards in the game) or none (no adverts; rewarded "
                   "videos end unwatched)")
        ->type_name("demo|none");
    cli.add_option("--ad-fill", t.adFill,
                   "Percent of adverts asked for that the demo network shows (default 100)")
        ->type_name("PERCENT");
    cli.add_option("--ad-seconds", t.adSeconds, "Seconds of real time each demo advert lasts (default 5)")
        ->type_name("S");
    cli.add_option(
        "--remote-config", o.remoteConfig,
        "JSON file of remote parameters (default: remote-config.json in the data folder, if there)");
    cli.add_flag("--no-analytics", o.noAnalytics, "Keep no analytics.jsonl in the data folder");
    cli.add_flag("--no-save", o.noSave,
                 "Play from the saved progress without saving anything (runs beside another game on the "
                 "same data folder)");
    cli.add_option("--record", o.record,
                   "Write this run's input to a replay file as it happens (with the seed, the version, the "
                   "content's fingerprint and the starting save)")
        ->type_name("FILE");
    cli.add_option("--replay", o.replay,
                   "Play a replay file instead of your input (on a copy of the save; --headless plays it "
                   "at full speed and prints its report)")
        ->type_name("FILE");
    cli.footer(
        "Exit codes: 0 done, 1 a scene, save or report failed or the autopilot could not go on, 2 a "
        "command line the game refuses, 3 no window could open, 4 the data folder is in use.");
    // Help and version requests are exceptions derived from ParseError, so their handlers must
    // stand before the ParseError one; otherwise --help would be reported as a refusal with code
    // 2. They leave parse before readValues runs, so "--help --frames abc" prints the help.
    // UsageError comes from the two checks after parse and is not a ParseError, so it needs its
    // own handler.
    try {
        cli.parse(argc, argv);
        readValues(cli, t, o);
        checkCombinations(cli, o);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::CallForAllHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        exitCode = refuseCommandLine(plainMessage(e));
        return std::nullopt;
    } catch (const UsageError& e) {
        exitCode = refuseCommandLine(e.what());
        return std::nullopt;
    }
    // Drawn last, once the command line has been accepted, and not when a seed was typed. The
    // struct's default of 1 therefore does not reach a caller of parseOptions unless it was asked
    // for or drawn.
    if (!o.seedGiven) o.seed = freshSeed();
    return o;
}

}  // namespace app
