/*
 * Writes replay files in memory with the encoder and reads them back with the parser, checking
 * that header, events and frame lengths return exactly. It then cuts and alters the bytes to pin
 * down two kinds of failure. A broken header gives no contents and an error, while damage after
 * the header still gives contents, with the damage described in them. The encoder works in steps
 * from the previous frame and position, so whoever calls it must carry that state from one call to
 * the next, starting at zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/replay/ReplayFile.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace {

using app::replay::Header;
using app::replay::TimedEvent;
using engine::input::InputEvent;
using Kind = InputEvent::Kind;

// The values are picked to be easy to lose: the largest 64-bit seed, which a double cannot hold
// exactly, a string with a tab, which JSON must escape, and text, whole and fractional numbers
// side by side.
Header sampleHeader() {
    Header h;
    h.version = "9.8.7";
    h.seed = 18446744073709551615ull;
    h.contentHash = "00ff00ff00ff00ff";
    h.options = {{"autoplay", "play"}, {"levels", 2}};
    h.save = {{"LevelNumber", 3}, {"Volume", 0.25}, {"Name", "tab\there"}};
    return h;
}

// One of every kind, with the edge values each keeps: whole and fractional positions, steps
// back and forward, negative ids, the last key, button and axis, a NaN wheel (the input refuses
// it, the file keeps it as it came).
std::vector<TimedEvent> everyKind() {
    // Frames never go down in this list, since they are written as steps. The steps range from 0
    // through 291 (9 to 300 in stages) up to 99698, so short and long ones are both tried. The
    // smallest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    return {
        {0, {.kind = Kind::ScreenSize, .position = {1280.0f, 720.0f}}},
        {0, {.kind = Kind::PointerMove, .position = {640.0f, 360.0f}}},
        {0, {.kind = Kind::PointerPress, .position = {12.0f, 700.0f}}},
        {1, {.kind = Kind::PointerMove, .position = {12.3456f, -0.5f}}},
        // A whole pixel after a fractional one is no whole step from it.
        {1, {.kind = Kind::PointerPress, .position = {576.0f, 594.0f}}},
        {1, {.kind = Kind::PointerRelease}},
        {5, {.kind = Kind::SecondaryPress}},
        {5, {.kind = Kind::SecondaryRelease}},
        {9, {.kind = Kind::Touch, .position = {3.0f, 4.0f}, .id = -7, .code = 3}},
        {9, {.kind = Kind::KeyPress, .code = static_cast<uint8_t>(engine::input::kKeyCount - 1)}},
        {10, {.kind = Kind::KeyRelease, .code = 0}},
        {10, {.kind = Kind::Wheel, .value = -2.5f}},
        {300, {.kind = Kind::PadConnect, .id = 2147483647}},
        {300,
         {.kind = Kind::PadPress,
          .id = 1,
          .code = static_cast<uint8_t>(engine::input::kGamepadButtonCount - 1)}},
        {301, {.kind = Kind::PadRelease, .id = 1, .code = 0}},
        {301,
         {.kind = Kind::PadAxis,
          .id = 1,
          .code = static_cast<uint8_t>(engine::input::kGamepadAxisCount - 1),
          .value = 0.75f}},
        {302, {.kind = Kind::PadDisconnect, .id = -2147483647 - 1}},
        {100000, {.kind = Kind::FocusLost}},
        {100000, {.kind = Kind::ScreenSize, .position = {540.5f, 1170.0f}}},
    };
}

// Builds a whole file: header, events in order, then the end mark if a frame is given for it.
// Without an end mark the parser reports no frame count, which is how a recording that stopped
// early is told from a finished one.
std::string encode(const Header& header, const std::vector<TimedEvent>& events, std::optional<int64_t> end) {
    std::string bytes = app::replay::encodeHeader(header);
    int64_t lastFrame = 0;
    glm::vec2 lastPosition(0.0f);
    for (const TimedEvent& e : events)
        app::replay::encodeEvent(bytes, e.frame, e.event, lastFrame, lastPosition);
    if (end) app::replay::encodeEnd(bytes, *end, lastFrame);
    return bytes;
}

TEST(ReplayFile, EveryKindOfEventComesBackExactlyWithItsFrame) {
    const std::vector<TimedEvent> events = everyKind();
    std::string error;
    // The end lies seven frames past the last event, so the frames without input at the tail must
    // be kept as well.
    const auto contents = app::replay::parse(encode(sampleHeader(), events, 100007), error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(contents->damage, "");
    EXPECT_EQ(contents->frames, 100007);
    EXPECT_EQ(contents->header.version, "9.8.7");
    EXPECT_EQ(contents->header.seed, 18446744073709551615ull);
    EXPECT_EQ(contents->header.save, sampleHeader().save);
    EXPECT_EQ(contents->header.options, sampleHeader().options);
    ASSERT_EQ(contents->events.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(contents->events[i].frame, events[i].frame) << "event " << i;
        EXPECT_EQ(contents->events[i].event, events[i].event) << "event " << i;
    }
}

TEST(ReplayFile, AMouseMinuteTakesAFewBytesAFrame) {
    // A pointer dragged every frame for a minute, in whole pixels as a mouse reports them.
    std::vector<TimedEvent> events;
    // The x position moves by at most about 10 pixels a frame (200 * 0.05) and y does not move, so
    // the steps stay small enough for one byte each. Frame 1 gives 200 * sin(0.05), rounded to 10,
    // so x goes from 640 to 650.
    for (int frame = 0; frame < 3600; ++frame)
        events.push_back({frame,
                          {.kind = Kind::PointerMove,
                           .position = {640.0f + std::round(200.0f * std::sin(frame * 0.05f)), 360.0f}}});
    const std::string header = app::replay::encodeHeader(sampleHeader());
    const std::string bytes = encode(sampleHeader(), events, 3600);
    // Four bytes a move (frame step, kind, x step, y step), the first and the end mark aside.
    EXPECT_LE(bytes.size() - header.size(), 3600u * 4u + 8u);
}

TEST(ReplayFile, ACutShortFileKeepsTheEventsBeforeTheCutAndSaysWhere) {
    const std::vector<TimedEvent> events = everyKind();
    const std::string whole = encode(sampleHeader(), events, 100007);
    const size_t headerSize = app::replay::encodeHeader(sampleHeader()).size();
    size_t previousKept = 0;
    // Tries each cut from an empty file to one byte short of the whole, so the end mark is never
    // complete.
    for (size_t length = 0; length < whole.size(); ++length) {
        std::string error;
        const auto contents = app::replay::parse(std::string_view(whole).substr(0, length), error);
        // Inside the header there is nothing to keep. A cut exactly at headerSize already counts
        // as a replay, one with no events.
        if (length < headerSize) {
            EXPECT_FALSE(contents) << "a header cut at " << length;
            EXPECT_NE(error, "");
            continue;
        }
        ASSERT_TRUE(contents) << length << ": " << error;
        EXPECT_FALSE(contents->frames) << "no end mark in " << length << " bytes";
        // Every event kept is one that was written, and a longer file keeps at least as many.
        ASSERT_LE(contents->events.size(), events.size());
        for (size_t i = 0; i < contents->events.size(); ++i)
            EXPECT_EQ(contents->events[i].event, events[i].event);
        EXPECT_GE(contents->events.size(), previousKept);
        previousKept = contents->events.size();
        // Damage is not demanded at each length, but where it is reported it must name a byte.
        if (!contents->damage.empty()) {
            EXPECT_NE(contents->damage.find("damaged at byte "), std::string::npos);
        }
    }
}

TEST(ReplayFile, DamagedBytesAreReportedWithTheirOffset) {
    const std::string header = app::replay::encodeHeader(sampleHeader());
    struct Case {
        const char* what;
        std::string events;
        const char* damage;
        // Counted from the end of the header. It is 0 for damage inside the first event, because
        // the report gives the place where that event starts and not the faulty byte within it.
        size_t offset = 0;
    };
    // The lengths are spelled out because the bytes contain zeros, at which a plain C string would
    // end. The first byte is a frame step of 0 and the second the kind: 0x42 is the 66 in the
    // message, as 0xff is the 255 in the next row. In the last row the end mark takes two bytes,
    // so the extra byte is at offset 2.
    const Case cases[] = {
        {"an unknown kind", std::string("\x00\x42", 2), "unknown event kind 66"},
        {"a key past the last", std::string("\x00\x06\xff", 3), "code 255 out of range"},
        {"a touch phase past the last", std::string("\x00\x05\x00\x00\x00\x09", 6), "code 9 out of range"},
        {"a position on a kind without one", std::string("\x00\x82", 2), "carries no position"},
        {"bytes after the end mark", std::string("\x00\x7f\x00", 3), "bytes after the end mark", 2},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto contents = app::replay::parse(header + c.events, error);
        // The header is whole, so the parser must still return contents and put the complaint in
        // damage, not in error.
        ASSERT_TRUE(contents) << c.what;
        EXPECT_NE(contents->damage.find(c.damage), std::string::npos) << c.what << ": " << contents->damage;
        EXPECT_NE(contents->damage.find("byte " + std::to_string(header.size() + c.offset) + ":"),
                  std::string::npos)
            << c.what << ": " << contents->damage;
    }
}

TEST(ReplayFile, AFileThatIsNoReplaySaysWhyAndGivesNothing) {
    const std::string header = app::replay::encodeHeader(sampleHeader());
    std::string otherFormat = header;
    // Byte 8 holds the format number, and the JSON of the header starts at byte 13, so these two
    // edits hit the format and the JSON separately.
    otherFormat[8] = 9;
    std::string badJson = header;
    badJson[13] = '[';
    // The last row keeps the first 8 bytes and a format of 1, then claims a header length far
    // beyond the end of the data. That makes 8 + 1 + 4 = 13 bytes, the offset the error must name.
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"", "not a replay file"},
        {"SQLite format 3", "not a replay file"},
        {otherFormat, "format 9"},
        {badJson, "damaged at byte 13"},
        {header.substr(0, 8) + std::string("\x01\xff\xff\xff\x7f", 5), "damaged at byte 13"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::replay::parse(c.bytes, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace

namespace {

TEST(ReplayFile, AWindowsFrameLengthsComeBackBetweenTheEvents) {
    // Frame 2 appears twice, and both entries must come back. The lengths 0 and 1000000, a full
    // second, are the ends of what is accepted here.
    const std::vector<std::pair<int64_t, int64_t>> lengths = {
        {0, 16667}, {1, 16500}, {2, 33100}, {2, 33100}, {5, 0}, {9, 1000000}, {10, 16667}};
    std::string bytes = app::replay::encodeHeader(sampleHeader());
    int64_t lastFrame = 0;
    int64_t lastMicros = 0;
    glm::vec2 lastPosition(0.0f);
    for (const auto& [frame, micros] : lengths) {
        // The length goes in before the event of the same frame, and both calls share lastFrame,
        // so the two kinds of record form one chain of frame steps. Giving them separate counters
        // would make the frames read back wrong.
        app::replay::encodeFrameTime(bytes, frame, micros, lastFrame, lastMicros);
        app::replay::encodeEvent(bytes, frame, {.kind = Kind::PointerMove, .position = {1.0f, 2.0f}},
                                 lastFrame, lastPosition);
    }
    app::replay::encodeEnd(bytes, 11, lastFrame);
    std::string error;
    const auto contents = app::replay::parse(bytes, error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(contents->damage, "");
    // Compares the full list in order, so a dropped repeat or a shifted frame would show.
    EXPECT_EQ(contents->frameMicros, lengths);
    EXPECT_EQ(contents->events.size(), lengths.size());
    EXPECT_EQ(contents->frames, 11);

    // A frame longer than a second is no frame a window ran.
    std::string tooLong = app::replay::encodeHeader(sampleHeader());
    // The second file is a new stream, so its steps must start from zero again and not from where
    // the first one ended.
    lastFrame = 0;
    lastMicros = 0;
    // Five seconds is over the limit of one. The encoder writes it without complaint; it is the
    // parser that objects, as damage after a good header.
    app::replay::encodeFrameTime(tooLong, 0, 5000000, lastFrame, lastMicros);
    const auto refused = app::replay::parse(tooLong, error);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->damage.find("a frame of 5000000 microseconds"), std::string::npos) << refused->damage;
}

}  // namespace
