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
    // Seed of the random generator; a command line without --seed gets a fresh one per run.
    uint64_t seed = 1;
    bool seedGiven = false;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::filesystem::path logFile;
    // Scene to start in, by name or build index; the boot scene by default.
    std::string scene = "0";
    // A PNG of the last of `frames` frames goes here, and the game quits.
    std::filesystem::path screenshot;
    // Window size in window units (and the screenshot's size in pixels).
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // A window whatever else asks for fullscreen.
    bool windowed = false;
    // False: no audio device is opened (the game plays silently).
    bool sound = true;
    // The frame-rate counter shows for this run whatever the saved setting says.
    bool showFps = false;
    bool quiet = false;
    // The console shows the game's debug lines too (the log file always has them).
    bool verbose = false;
    // The autopilot: "" off, "play" aims and fires at once and exactly, "human" sees, reacts and
    // drags as a person does, "idle" presses play and never fires.
    std::string autoplay;
    // Levels the autopilot plays before the game quits.
    int levels = 1;
    // How the autopilot collects a won level's coins: "plain" or "triple" (for a video).
    std::string reward = "plain";
    // The autopilot visits the store before each level and plays with the next gun it owns.
    bool visitStore = false;
    // Where the autopilot writes its JSON report ("" for none).
    std::filesystem::path report;
    // A gun id to save as the selected gun before the game starts (-1: keep the saved one).
    int gun = -1;
    // A mission to start at: its level counter (mission - 1) is saved before the game starts
    // (0: keep the saved one).
    int mission = 0;
    // An upgrade level to save for every upgrade of every gun before the game starts (-1: keep
    // the saved ones).
    int upgrades = -1;
    // Developer shortcut keys that change play (L: every aircraft fires); off for players.
    bool debugKeys = false;
    // The ad network: "demo" shows advert cards in the game, "none" plays no adverts at all.
    std::string ads = "demo";
    // Of every 100 adverts asked for, how many the demo network has to show.
    int adFill = 100;
    // Seconds of real time each demo advert lasts.
    double adSeconds = 5.0;
    // A JSON file of remote parameters; "" reads remote-config.json in the data folder, if any.
    std::filesystem::path remoteConfig;
    // Keep no analytics.jsonl in the data folder.
    bool noAnalytics = false;
    // Play from the saved progress without writing anything to the data folder (also the way to
    // run beside another game that holds the folder).
    bool noSave = false;
    // A replay file this run's input is written to as it happens ("" for none).
    std::filesystem::path record;
    // A replay file to play instead of the player's input ("" for none): its seed, starting save
    // and choices replace this command line's, and it plays on a copy of the save.
    std::filesystem::path replay;
    // No remote parameters at all, whatever the data folder holds (a replay of a run that had none).
    bool noRemoteConfig = false;
};

// Reads "WIDTHxHEIGHT" (each 1..16384); false when the text is not such a size.
bool parseWindowSize(const std::string& text, int& width, int& height);

// The game's guns by id: 0 sniper rifle, 1 rocket launcher, 2 burst machine gun, 3 crosshair
// machine gun.
inline constexpr int kGunCount = 4;

// Parses argv; returns nothing (after printing help, the version or a one-line message saying
// what was wrong) when the host should exit with exitCode: 0 after help or the version,
// kExitUsage (2) after a command line the game refuses.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

// A seed for a run that was given none: different from run to run.
uint64_t freshSeed();

}  // namespace app
