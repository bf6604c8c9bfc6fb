/*
 * Keeps what a run started from, its input and its frame lengths, and feeds them back so that the
 * run can be played again. Recorder stamps each input event and frame length with the world's
 * frame count and hands it to a file writer, a memory writer or both; Player walks the same lists
 * by the same count. load has to run before the world is built, because it rewrites the options
 * the world is made from, and saveCopy then supplies the recorded save. Recorder and Player both
 * hook into the world's input and undo that when destroyed, so the world must outlive them.
 */
#include "app/replay/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace app::replay {

namespace {

// 64-bit FNV-1a: small and stable, enough to tell changed content from the same.
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void mix(uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        // char may be signed; without the cast a byte above 127 would flip the high bits of the
        // hash too, and the result would depend on the platform.
        hash ^= static_cast<uint8_t>(c);
        hash *= kFnvPrime;
    }
    // A separator, so that "ab"+"c" and "a"+"bc" differ.
    hash ^= 0xff;
    hash *= kFnvPrime;
}

std::string hex(uint64_t v) {
    // 16 hex digits and the closing zero; the padding gives every hash the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The choices of the command line that change what happens in play.
nlohmann::json playChoices(const Options& o) {
    return {{"scene", o.scene},         {"ads", o.ads},
            {"adFill", o.adFill},       {"adSeconds", o.adSeconds},
            {"debugKeys", o.debugKeys}, {"autoplay", o.autoplay},
            {"levels", o.levels},       {"reward", o.reward},
            {"store", o.visitStore}};
}

// The keys must match those in playChoices. A key that is missing is not reported: the option
// keeps the value it had.
void takePlayChoices(const nlohmann::json& j, Options& o) {
    o.scene = j.value("scene", o.scene);
    o.ads = j.value("ads", o.ads);
    o.adFill = j.value("adFill", o.adFill);
    o.adSeconds = j.value("adSeconds", o.adSeconds);
    o.debugKeys = j.value("debugKeys", o.debugKeys);
    o.autoplay = j.value("autoplay", o.autoplay);
    o.levels = j.value("levels", o.levels);
    o.reward = j.value("reward", o.reward);
    o.visitStore = j.value("store", o.visitStore);
}

}  // namespace

// Both the relative path and the bytes of each file count, so renaming a file changes the hash
// while moving the whole folder does not. A folder that cannot be walked throws nothing; the hash
// then covers just the files found.
std::string contentHash(const std::filesystem::path& contentFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(contentFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    // Directory iteration comes in no set order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    uint64_t hash = kFnvOffset;
    for (const std::filesystem::path& file : files) {
        // The generic form uses forward slashes on every platform.
        mix(hash, std::filesystem::relative(file, contentFolder, error).generic_string());
        std::ifstream in(file, std::ios::binary);
        mix(hash, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return hex(hash);
}

nlohmann::json saveValues(const engine::Preferences& save) {
    // Made an object at once, so an empty save becomes {} and not null.
    nlohmann::json values = nlohmann::json::object();
    for (const std::string& key : save.keys()) {
        // A key whose kind is not known is read as text.
        switch (save.kindOf(key).value_or(engine::Preferences::Kind::String)) {
            case engine::Preferences::Kind::Int: values[key] = save.getInt(key); break;
            case engine::Preferences::Kind::Float: values[key] = save.getFloat(key); break;
            case engine::Preferences::Kind::String: values[key] = save.getString(key); break;
        }
    }
    return values;
}

// Replaces the save rather than merging into it: a key the recorded save lacked must not linger
// and change the play.
void loadSaveValues(engine::Preferences& save, const nlohmann::json& values) {
    save.deleteAll();
    for (const auto& [key, value] : values.items()) {
        // is_number is true for integers as well, so the integer test has to come first, or ints
        // would be stored as floats.
        if (value.is_number_integer())
            save.setInt(key, value.get<int>());
        else if (value.is_number())
            save.setFloat(key, value.get<float>());
        else if (value.is_string())
            save.setString(key, value.get<std::string>());
        else
            engine::log::warning("Replay: the starting save's value of " + key +
                                 " is neither a number nor a text; left out");
    }
}

// Reads the save as it stands at the call, so it has to run before the first frame changes
// anything.
Header startOf(engine::World& world, const Options& options, const std::filesystem::path& remoteConfig) {
    Header h;
    h.version = SEAGUARD_VERSION;
    h.seed = options.seed;
    h.contentHash = contentHash(world.contentDir());
    h.options = playChoices(options);
    h.save = saveValues(world.preferences());
    h.headless = options.headless;
    // Without a file the text stays empty, which load takes to mean that the run had no remote
    // parameters.
    if (!remoteConfig.empty()) {
        std::ifstream in(remoteConfig, std::ios::binary);
        h.remoteConfig.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return h;
}

std::unique_ptr<Recorder> Recorder::start(engine::World& world, const Options& options,
                                          const std::filesystem::path& remoteConfig) {
    // A plain window run records to memory alone, a window run with a record file to both, and a
    // headless run with one to the file alone. With neither there is no recorder, and the caller
    // gets null.
    const bool window = !options.headless && options.screenshot.empty() && options.replay.empty();
    if (options.record.empty() && !window) return nullptr;
    const Header header = startOf(world, options, remoteConfig);
    std::unique_ptr<Writer> writer;
    if (!options.record.empty()) {
        std::string error;
        writer = Writer::create(options.record, header, error);
        if (writer)
            engine::log::info("Recording this run to " + options.record.string());
        else
            engine::log::error("The replay file " + options.record.string() + " " + error +
                               "; this run is not recorded");
    }
    // Made even when the record file could not be created, so a window run can still be kept.
    std::unique_ptr<Writer> memory = window ? Writer::createInMemory(header) : nullptr;
    if (!writer && !memory) return nullptr;
    std::unique_ptr<Recorder> recorder(
        new Recorder(world, std::move(writer), std::move(memory), options.record));
    recorder->headless_ = options.headless;
    return recorder;
}

Recorder::Recorder(engine::World& world, std::unique_ptr<Writer> writer, std::unique_ptr<Writer> memory,
                   std::filesystem::path file)
    : world_(world), writer_(std::move(writer)), memory_(std::move(memory)), file_(std::move(file)) {
    // The watcher holds this object's address, so it has to be taken off before the recorder goes.
    // The frame count at the moment an event arrives becomes its stamp.
    engine::input::inputOf(world_).setWatcher([this](const engine::input::InputEvent& event) {
        if (writer_) writer_->add(world_.clock().frameCount, event);
        if (memory_) memory_->add(world_.clock().frameCount, event);
    });
}

// Running finish a second time does no harm: with the writer already gone it returns before
// writing anything.
Recorder::~Recorder() {
    engine::input::inputOf(world_).setWatcher({});
    finish();
}

void Recorder::beforeFrame() {
    if (writer_) writer_->flush();
    if (memory_) memory_->flush();
}

// The game must step by the returned value, not by hostSeconds: it is the rounded length that a
// replay reads back. Headless runs store no lengths, since Player uses the fixed headless step for
// them.
double Recorder::frameSeconds(double hostSeconds) {
    if (headless_) return hostSeconds;
    // 0.0166667 s is kept as 16667 and returned as 0.016667; a hitch of 2.5 s is cut to 1 s, and a
    // negative time becomes 0.
    const int64_t micros = std::clamp<int64_t>(std::llround(hostSeconds * 1.0e6), 0, 1000000);
    if (writer_) writer_->addFrameTime(world_.clock().frameCount, micros);
    if (memory_) memory_->addFrameTime(world_.clock().frameCount, micros);
    return static_cast<double>(micros) / 1.0e6;
}

// Ends both recordings, so keep returns false from here on. The watcher comes off first because
// the writers it uses are about to go.
void Recorder::finish() {
    engine::input::inputOf(world_).setWatcher({});
    memory_.reset();
    if (!writer_) return;
    writer_->finish(world_.clock().frameCount);
    engine::log::info("Replay written to " + file_.string() + ": " + std::to_string(writer_->size()) +
                      " bytes for " + std::to_string(world_.clock().frameCount) + " frames");
    writer_.reset();
}

// Works on a copy of the memory recording, which goes on afterwards, so one session can be kept
// several times. The file name is exact to the second.
bool Recorder::keep(const std::filesystem::path& folder) const {
    if (!memory_) return false;
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::filesystem::path file = folder / ("replay-" + std::string(stamp) + ".sgr");
    const std::string bytes = memory_->copyEndingAt(world_.clock().frameCount);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Pushes buffered bytes out before the check below; otherwise a full disk might show only when
    // the stream closes, after success was reported.
    out.flush();
    if (!out) {
        engine::log::error("The replay " + file.string() + " could not be written");
        return false;
    }
    engine::log::info("Replay of this session kept in " + file.string() + " (" +
                      std::to_string(bytes.size()) + " bytes; --replay plays it)");
    return true;
}

// Only a file that cannot be read stops the replay; damage, another version, other content or
// another kind of host just give a warning. On success the options are changed in place to those
// of the recorded run.
std::optional<Contents> load(Options& options, const std::filesystem::path& contentFolder,
                             const std::filesystem::path& dataFolder) {
    std::string error;
    std::optional<Contents> contents = read(options.replay, error);
    if (!contents) {
        engine::log::error("The replay " + options.replay.string() + " cannot be played: " + error);
        return std::nullopt;
    }
    const Header& h = contents->header;
    // Damage is reported first and alone, since a damaged file may lack its end mark as well.
    if (!contents->damage.empty())
        engine::log::warning("WARNING: the replay " + options.replay.string() + " is " + contents->damage +
                             "; playing the " + std::to_string(contents->events.size()) +
                             " events before it");
    else if (!contents->frames)
        engine::log::warning("WARNING: the replay " + options.replay.string() +
                             " has no end mark (its run was cut short); playing what it kept");
    if (h.version != SEAGUARD_VERSION)
        engine::log::warning("WARNING: the replay was recorded by version " + h.version + " and this is " +
                             SEAGUARD_VERSION + "; playing it anyway, it may drift from the recorded run");
    if (const std::string here = contentHash(contentFolder); h.contentHash != here)
        engine::log::warning("WARNING: the replay was recorded with other content (" + h.contentHash +
                             ", here " + here + "); playing it anyway, it may drift from the recorded run");
    if (h.headless != options.headless)
        engine::log::warning(std::string("WARNING: the replay was recorded ") +
                             (h.headless ? "headless" : "in a window") + " and plays " +
                             (options.headless ? "headless" : "in a window") + "; it may drift");
    if (options.seedGiven && options.seed != h.seed)
        engine::log::warning("--seed " + std::to_string(options.seed) +
                             " is not used: the replay plays with the seed " + std::to_string(h.seed) +
                             " it was recorded with");
    // Set only after the comparison above, which needs the seed from the command line.
    options.seed = h.seed;
    options.seedGiven = true;
    takePlayChoices(h.options, options);
    // The run reads the remote parameters it was recorded with, not the data folder's own.
    options.noRemoteConfig = h.remoteConfig.empty();
    if (!options.noRemoteConfig) {
        // The data folder may not exist yet, and opening a file does not create its folder.
        std::error_code ignored;
        std::filesystem::create_directories(dataFolder, ignored);
        options.remoteConfig = dataFolder / "replay-remote-config.json";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything reads it.
        std::ofstream(options.remoteConfig, std::ios::binary | std::ios::trunc) << h.remoteConfig;
    }
    engine::log::info("Replaying " + options.replay.string() + " (" +
                      std::to_string(contents->events.size()) + " input events, random seed " +
                      std::to_string(h.seed) + ")");
    return contents;
}

std::filesystem::path saveCopyFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "replay-save.db";
}

std::unique_ptr<engine::Preferences> saveCopy(const std::filesystem::path& dataFolder, const Header& header) {
    const std::filesystem::path file = saveCopyFile(dataFolder);
    std::error_code ignored;
    // SQLite keeps recent writes in the -wal file beside the database. Leftovers of an earlier
    // replay must go too, or they could be taken as part of the new copy. Removing a file that is
    // not there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ignored);
    std::unique_ptr<engine::Preferences> copy = engine::Preferences::open(file);
    loadSaveValues(*copy, header.save);
    copy->save();
    return copy;
}

Player::Player(engine::World& world, Contents contents) : world_(world), contents_(std::move(contents)) {
    // Without an end mark the run ends one frame after its last event: an event at frame 99 gives
    // 100, so frame 99 is still played. With no events either, the result is 0.
    lastFrame_ = contents_.frames.value_or(contents_.events.empty() ? 0 : contents_.events.back().frame + 1);
    engine::input::inputOf(world_).setClosed(true);
}

// A length holds until the next entry: with 16667 at frame 0 and 33333 at frame 5, frames 0 to 4
// last 0.016667 s and later ones 0.033333 s.
double Player::frameSeconds() {
    if (contents_.header.headless) return HeadlessHost::kFrameSeconds;
    const int64_t frame = world_.clock().frameCount;
    const auto& lengths = contents_.frameMicros;
    while (nextLength_ < lengths.size() && lengths[nextLength_].first <= frame)
        micros_ = lengths[nextLength_++].second;
    return static_cast<double>(micros_) / 1.0e6;
}

// Opens the input again for live events, which the constructor had shut out.
Player::~Player() { engine::input::inputOf(world_).setClosed(false); }

// Hands over the events due by this frame in their recorded order, then tells whether the run goes
// on: with lastFrame_ at 100, frame 99 gives true and frame 100 false.
bool Player::beforeFrame() {
    const int64_t frame = world_.clock().frameCount;
    engine::input::InputSystem& input = engine::input::inputOf(world_);
    // The test is <= because next_ only moves past events handed over; with == one event from an
    // earlier frame would block all those after it.
    while (next_ < contents_.events.size() && contents_.events[next_].frame <= frame)
        input.replay(contents_.events[next_++].event);
    return frame < lastFrame_;
}

}  // namespace app::replay
