#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

// A replay file: what a run started from, then its input, each event stamped with the frame
// that read it. Layout: the 8 bytes "SGREPLAY", a format byte, a 4-byte little-endian length
// and that many bytes of JSON (the header); then events, each a variable-length count of frames
// since the previous event, a kind byte and the kind's values; positions are kept as whole-pixel
// steps from the previous position when they are whole pixels (a mouse), else as exact floats.
// A clean end writes an end mark with the run's frame count. Written as the run goes, so a file
// cut short by a kill still plays up to where it stops.
namespace app::replay {

inline constexpr uint8_t kFormat = 1;

// What a run started from.
struct Header {
    std::string version;
    uint64_t seed = 0;
    std::string contentHash;
    // The command-line choices that change play (adverts, autopilot, scene).
    nlohmann::json options = nlohmann::json::object();
    // The save as the first frame found it: key -> value, whole numbers, numbers with a
    // fraction and texts keeping their kind.
    nlohmann::json save = nlohmann::json::object();
    // The remote parameters the run was given, as the file's text ("" for none).
    std::string remoteConfig;
    // Whether the run was played headless (on fixed 1/60 s frames).
    bool headless = true;
};

struct TimedEvent {
    int64_t frame = 0;
    engine::input::InputEvent event;
};

// A replay file read back.
struct Contents {
    Header header;
    std::vector<TimedEvent> events;
    // The frames' lengths in a window, in microseconds: each from its frame on (none headless,
    // where every frame is 1/60 s).
    std::vector<std::pair<int64_t, int64_t>> frameMicros;
    // The run's frame count from the end mark; nothing for a file cut short.
    std::optional<int64_t> frames;
    // What was wrong past the header, with the byte offset ("" for a sound file): the events
    // before it are kept.
    std::string damage;
};

// Appends events to a replay file as they come.
class Writer {
public:
    // Starts the file with its header; nothing (with error saying why) when it cannot be written.
    static std::unique_ptr<Writer> create(const std::filesystem::path& file, const Header& header,
                                          std::string& error);
    // Keeps the file in memory instead, for a copy taken at any time.
    static std::unique_ptr<Writer> createInMemory(const Header& header);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Frames must not go backwards.
    void add(int64_t frame, const engine::input::InputEvent& event);
    // The length of the frames from this one on, in microseconds of game clock (a window's frames).
    void addFrameTime(int64_t frame, int64_t micros);
    // Puts what was added on disk (once a frame keeps a kill from losing more than a frame).
    void flush();
    // Writes the end mark and closes the file.
    void finish(int64_t frames);
    // A memory writer's file as it would be if the run ended now, at frames.
    std::string copyEndingAt(int64_t frames) const;
    // Bytes written so far.
    int64_t size() const { return size_; }

private:
    explicit Writer(std::FILE* file) : file_(file) {}
    void write(const std::string& bytes);

    std::FILE* file_;
    // All of the file, for a writer in memory.
    std::string kept_;
    std::string pending_;
    int64_t size_ = 0;
    int64_t lastFrame_ = 0;
    glm::vec2 lastPosition_{0.0f};
    int64_t lastMicros_ = 0;
    bool finished_ = false;
};

// The bytes of a header, as a file starts.
std::string encodeHeader(const Header& header);
// Appends one event's bytes; frame and position follow on from last ones, which it updates.
void encodeEvent(std::string& out, int64_t frame, const engine::input::InputEvent& event, int64_t& lastFrame,
                 glm::vec2& lastPosition);
// Appends a frame length (microseconds from this frame on), following on from lastMicros.
void encodeFrameTime(std::string& out, int64_t frame, int64_t micros, int64_t& lastFrame,
                     int64_t& lastMicros);
// Appends the end mark.
void encodeEnd(std::string& out, int64_t frames, int64_t lastFrame);

// Reads a replay's bytes; nothing (with error giving the offset) when not even the header can be read.
std::optional<Contents> parse(std::string_view bytes, std::string& error);
// Reads a replay file.
std::optional<Contents> read(const std::filesystem::path& file, std::string& error);

}  // namespace app::replay
