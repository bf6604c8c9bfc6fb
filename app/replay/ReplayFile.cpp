/*
 * Turns a run's header and input events into compact bytes and back, and appends those bytes to a
 * disk file or a memory buffer. Encoding and decoding mirror each other: each side carries the
 * same running state (last frame, last position, last frame length), because the bytes hold mostly
 * differences from it. A writer gathers encoded bytes as pending, and a flush moves them on, so
 * nothing reaches the file between flushes. Reading fails outright only up to the header; later
 * damage ends the loop and keeps the events already decoded.
 */
#include "app/replay/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace app::replay {

namespace {

using engine::input::InputEvent;
using Kind = InputEvent::Kind;

constexpr std::string_view kMagic = "SGREPLAY";
// Kind byte of the end mark; a kind byte with kRawPosition set carries an exact float position.
constexpr uint8_t kEnd = 0x7f;
// The end and frame length marks share the kind byte with real events, so event kinds must stay
// numbered below 0x7e.
constexpr uint8_t kFrameTime = 0x7e;
constexpr uint8_t kRawPosition = 0x80;
// Longest header read (a save is a few hundred values).
constexpr uint32_t kLargestHeader = 16u << 20;

// This and the next three functions decide which fields a kind carries, for writing and reading
// alike. A change to any of them changes the byte layout, so files already recorded would be
// misread unless kFormat changes too.
bool hasPosition(Kind kind) {
    return kind == Kind::PointerMove || kind == Kind::PointerPress || kind == Kind::Touch ||
           kind == Kind::ScreenSize;
}
bool hasId(Kind kind) {
    return kind == Kind::Touch || kind == Kind::PadConnect || kind == Kind::PadDisconnect ||
           kind == Kind::PadPress || kind == Kind::PadRelease || kind == Kind::PadAxis;
}
// The number of choices the code byte has (0: no code byte).
int codeChoices(Kind kind) {
    switch (kind) {
        case Kind::Touch: return 4;
        case Kind::KeyPress:
        case Kind::KeyRelease: return static_cast<int>(engine::input::kKeyCount);
        case Kind::PadPress:
        case Kind::PadRelease: return engine::input::kGamepadButtonCount;
        case Kind::PadAxis: return engine::input::kGamepadAxisCount;
        default: return 0;
    }
}
bool hasValue(Kind kind) { return kind == Kind::Wheel || kind == Kind::PadAxis; }

// Seven bits go out at a time, lowest first, with the top bit set on each byte but the last: 300
// becomes 0xAC 0x02, and anything under 128 takes one byte.
void putVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}
// Folds the sign into the lowest bit so that small negative steps stay short as varints: 3 becomes
// 6 and -3 becomes 5. A plain cast of -3 would take ten bytes.
uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// The exact bits are kept, lowest byte first whatever the machine's own order, so a position or
// value comes back without rounding.
void putFloat(std::string& out, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// A position that is a whole pixel within a small step of the last one is kept as that step.
bool isWholePixel(float f) { return std::isfinite(f) && f == std::round(f) && std::fabs(f) < 1.0e6f; }

// Reads values off the bytes, remembering the offset of the first thing that was wrong.
class Cursor {
public:
    explicit Cursor(std::string_view bytes, size_t at = 0) : bytes_(bytes), at_(at) {}
    size_t at() const { return at_; }
    bool atEnd() const { return at_ >= bytes_.size(); }
    bool byte(uint8_t& b) {
        if (at_ >= bytes_.size()) return false;
        b = static_cast<uint8_t>(bytes_[at_++]);
        return true;
    }
    // False when the bytes run out or when the tenth byte still asks for another, since ten groups
    // of seven bits already cover 64.
    bool varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!byte(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool real(float& f) {
        // Checked before anything is taken, so a short tail leaves the offset where it was. The
        // second test covers an offset past the end, where the unsigned subtraction would wrap to
        // a huge number.
        if (bytes_.size() - at_ < 4 || at_ > bytes_.size()) return false;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        std::memcpy(&f, &bits, sizeof f);
        return true;
    }

private:
    std::string_view bytes_;
    size_t at_;
};

std::string damagedAt(size_t offset, const std::string& what) {
    return "damaged at byte " + std::to_string(offset) + ": " + what;
}

// Reads one event after its kind byte; "" when it read, else what was wrong.
std::string readEvent(Cursor& in, uint8_t kindByte, InputEvent& e, glm::vec2& lastPosition) {
    const uint8_t kindNumber = kindByte & ~kRawPosition;
    if (kindNumber >= InputEvent::kKindCount) return "unknown event kind " + std::to_string(kindNumber);
    e.kind = static_cast<Kind>(kindNumber);
    if (hasPosition(e.kind)) {
        if (kindByte & kRawPosition) {
            if (!in.real(e.position.x) || !in.real(e.position.y)) return "the file ends inside a position";
        } else {
            uint64_t dx = 0;
            uint64_t dy = 0;
            if (!in.varint(dx) || !in.varint(dy)) return "the file ends inside a position";
            // With a last position of (100, 50), the bytes 6 and 3 decode to steps of +3 and -2,
            // giving (103, 48).
            e.position =
                lastPosition + glm::vec2(static_cast<float>(unzigzag(dx)), static_cast<float>(unzigzag(dy)));
        }
        // A screen size is not a place on the screen, so it must not become the base of the next
        // pointer step. encodeEvent skips it in the same way.
        if (e.kind != Kind::ScreenSize) lastPosition = e.position;
    } else if (kindByte & kRawPosition) {
        return "event kind " + std::to_string(kindNumber) + " carries no position";
    }
    if (hasId(e.kind)) {
        uint64_t id = 0;
        if (!in.varint(id)) return "the file ends inside an id";
        const int64_t v = unzigzag(id);
        if (v < INT32_MIN || v > INT32_MAX) return "an id out of range";
        e.id = static_cast<int32_t>(v);
    }
    if (const int choices = codeChoices(e.kind); choices > 0) {
        if (!in.byte(e.code)) return "the file ends inside an event";
        // Codes count from 0, so a touch with its 4 choices accepts 0 to 3.
        if (e.code >= choices) return "code " + std::to_string(e.code) + " out of range for its event";
    }
    if (hasValue(e.kind) && !in.real(e.value)) return "the file ends inside a value";
    return "";
}

std::optional<Header> headerFrom(const nlohmann::json& j, std::string& error) {
    // A missing version, seed or contentHash makes at() throw, and so does a value of the wrong
    // type; the other fields fall back to defaults when absent. The catch below turns each of
    // these, and the throw for non-objects, into an error text.
    try {
        Header h;
        h.version = j.at("version").get<std::string>();
        h.seed = j.at("seed").get<uint64_t>();
        h.contentHash = j.at("contentHash").get<std::string>();
        h.options = j.value("options", nlohmann::json::object());
        h.save = j.value("save", nlohmann::json::object());
        h.headless = j.value("headless", true);
        h.remoteConfig = j.value("remoteConfig", std::string());
        if (!h.options.is_object() || !h.save.is_object())
            throw std::runtime_error("options and save must be objects");
        return h;
    } catch (const std::exception& e) {
        error = std::string("its header is not a replay header (") + e.what() + ")";
        return std::nullopt;
    }
}

}  // namespace

std::string encodeHeader(const Header& h) {
    const nlohmann::json j = {
        {"version", h.version},          {"seed", h.seed}, {"contentHash", h.contentHash},
        {"options", h.options},          {"save", h.save}, {"headless", h.headless},
        {"remoteConfig", h.remoteConfig}};
    const std::string text = j.dump();
    std::string out(kMagic);
    out.push_back(static_cast<char>(kFormat));
    const auto length = static_cast<uint32_t>(text.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    return out + text;
}

// The frame must not be below lastFrame: the difference is written unsigned, so a step of -1 would
// become an enormous jump, which parse reports as damage.
void encodeEvent(std::string& out, int64_t frame, const InputEvent& e, int64_t& lastFrame,
                 glm::vec2& lastPosition) {
    putVarint(out, static_cast<uint64_t>(frame - lastFrame));
    lastFrame = frame;
    uint8_t kindByte = static_cast<uint8_t>(e.kind);
    const bool position = hasPosition(e.kind);
    // A step is exact only between two whole-pixel positions.
    const bool whole = position && e.kind != Kind::ScreenSize && isWholePixel(e.position.x) &&
                       isWholePixel(e.position.y) && isWholePixel(lastPosition.x) &&
                       isWholePixel(lastPosition.y);
    if (position && !whole) kindByte |= kRawPosition;
    out.push_back(static_cast<char>(kindByte));
    if (position) {
        if (whole) {
            putVarint(out, zigzag(static_cast<int64_t>(e.position.x - lastPosition.x)));
            putVarint(out, zigzag(static_cast<int64_t>(e.position.y - lastPosition.y)));
        } else {
            putFloat(out, e.position.x);
            putFloat(out, e.position.y);
        }
        if (e.kind != Kind::ScreenSize) lastPosition = e.position;
    }
    if (hasId(e.kind)) putVarint(out, zigzag(e.id));
    if (codeChoices(e.kind) > 0) out.push_back(static_cast<char>(e.code));
    if (hasValue(e.kind)) putFloat(out, e.value);
}

// Frame lengths and events share lastFrame, so they form one sequence in frame order. Going from
// 16667 to 16650 microseconds stores -17, which is 33 after zigzag.
void encodeFrameTime(std::string& out, int64_t frame, int64_t micros, int64_t& lastFrame,
                     int64_t& lastMicros) {
    putVarint(out, static_cast<uint64_t>(frame - lastFrame));
    lastFrame = frame;
    out.push_back(static_cast<char>(kFrameTime));
    putVarint(out, zigzag(micros - lastMicros));
    lastMicros = micros;
}

// A count below the last frame written is stored as a step of 0, so the run then ends at that last
// frame. lastFrame is taken by value, which lets a copy be ended without disturbing the writer.
void encodeEnd(std::string& out, int64_t frames, int64_t lastFrame) {
    putVarint(out, static_cast<uint64_t>(frames >= lastFrame ? frames - lastFrame : 0));
    out.push_back(static_cast<char>(kEnd));
}

std::optional<Contents> parse(std::string_view bytes, std::string& error) {
    // 8 bytes of magic, 1 of format and 4 of length make 13; the size test below makes the fixed
    // offsets and the later subtraction valid.
    constexpr size_t kPrefix = kMagic.size() + 1 + 4;
    if (bytes.size() < kPrefix || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a replay file (it does not start with " + std::string(kMagic) + ")";
        return std::nullopt;
    }
    const auto format = static_cast<uint8_t>(bytes[kMagic.size()]);
    if (format != kFormat) {
        error = "a replay of format " + std::to_string(format) + "; this game reads format " +
                std::to_string(kFormat);
        return std::nullopt;
    }
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[kMagic.size() + 1 + i])) << (8 * i);
    if (length > kLargestHeader || bytes.size() - kPrefix < length) {
        error =
            damagedAt(kPrefix, "the header should be " + std::to_string(length) + " bytes and the file has " +
                                   std::to_string(bytes.size() - kPrefix) + " after its start");
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(bytes.substr(kPrefix, length), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = damagedAt(kPrefix, "its header is not JSON");
        return std::nullopt;
    }
    std::optional<Header> header = headerFrom(j, error);
    if (!header) {
        error = damagedAt(kPrefix, error);
        return std::nullopt;
    }
    Contents c;
    c.header = std::move(*header);
    Cursor in(bytes, kPrefix + length);
    int64_t frame = 0;
    int64_t micros = 0;
    glm::vec2 lastPosition(0.0f);
    while (!in.atEnd()) {
        // Kept before anything is read, so that damage points at the start of the broken event
        // rather than somewhere inside it.
        const size_t start = in.at();
        uint64_t step = 0;
        uint8_t kindByte = 0;
        if (!in.varint(step) || !in.byte(kindByte)) {
            c.damage = damagedAt(start, "the file ends inside an event");
            break;
        }
        if (step > static_cast<uint64_t>(INT32_MAX)) {
            c.damage = damagedAt(start, "a jump of " + std::to_string(step) + " frames");
            break;
        }
        frame += static_cast<int64_t>(step);
        // Only this branch sets the frame count, so a file that stops earlier leaves it empty.
        // Bytes after the mark are reported, but the count stands.
        if (kindByte == kEnd) {
            c.frames = frame;
            if (!in.atEnd()) c.damage = damagedAt(in.at(), "bytes after the end mark");
            break;
        }
        if (kindByte == kFrameTime) {
            uint64_t change = 0;
            if (!in.varint(change)) {
                c.damage = damagedAt(start, "the file ends inside a frame length");
                break;
            }
            micros += unzigzag(change);
            // The limit applies to the running total, not to the change just read: a frame lasts
            // from 0 to 1,000,000 microseconds, one second.
            if (micros < 0 || micros > 1000000) {
                c.damage = damagedAt(start, "a frame of " + std::to_string(micros) + " microseconds");
                break;
            }
            c.frameMicros.emplace_back(frame, micros);
            continue;
        }
        // Fields that the kind does not carry keep the event's defaults, since readEvent fills in
        // only those it reads.
        TimedEvent te{frame, {}};
        if (std::string what = readEvent(in, kindByte, te.event, lastPosition); !what.empty()) {
            c.damage = damagedAt(start, what);
            break;
        }
        c.events.push_back(te);
    }
    return c;
}

std::optional<Contents> read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return std::nullopt;
    }
    // An empty file gets through to parse, which turns it down as not a replay.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(bytes, error);
}

std::unique_ptr<Writer> Writer::create(const std::filesystem::path& file, const Header& header,
                                       std::string& error) {
    // A folder that cannot be made is not reported here: opening the file then fails, and that
    // error gives the reason.
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    if (f == nullptr) {
        error = std::string("cannot be written (") + std::strerror(errno) + ")";
        return nullptr;
    }
    std::unique_ptr<Writer> writer(new Writer(f));
    writer->write(encodeHeader(header));
    // The header goes out at once, so a run killed before its first frame still leaves a readable
    // file.
    writer->flush();
    return writer;
}

std::unique_ptr<Writer> Writer::createInMemory(const Header& header) {
    // A null file is what makes flush keep the bytes in memory.
    std::unique_ptr<Writer> writer(new Writer(nullptr));
    writer->write(encodeHeader(header));
    writer->flush();
    return writer;
}

// Without finish, the pending events are still written but no end mark is, so the file reads back
// as one cut short. The file handle stays open until here, even after finish.
Writer::~Writer() {
    flush();
    if (file_ != nullptr) std::fclose(file_);
}

// Pending events are included, so no flush is needed first. Call it before finish: afterwards the
// copy would hold two end marks, and parse would report the second as stray bytes.
std::string Writer::copyEndingAt(int64_t frames) const {
    std::string copy = kept_ + pending_;
    encodeEnd(copy, frames, lastFrame_);
    return copy;
}

void Writer::add(int64_t frame, const InputEvent& event) {
    if (finished_) return;
    encodeEvent(pending_, frame, event, lastFrame_, lastPosition_);
}

void Writer::addFrameTime(int64_t frame, int64_t micros) {
    // A length is written only when it changes, so a steady 16667 microseconds costs one entry for
    // the whole stretch. The reader also starts from 0, so the two agree.
    if (finished_ || micros == lastMicros_) return;
    encodeFrameTime(pending_, frame, micros, lastFrame_, lastMicros_);
}

void Writer::write(const std::string& bytes) { pending_ += bytes; }

void Writer::flush() {
    if (pending_.empty()) return;
    if (file_ == nullptr) {
        kept_ += pending_;
        size_ += static_cast<int64_t>(pending_.size());
        pending_.clear();
        return;
    }
    size_ += static_cast<int64_t>(std::fwrite(pending_.data(), 1, pending_.size(), file_));
    pending_.clear();
    // Hands the C library's buffer to the operating system, so that killing the process does not
    // lose what was flushed.
    std::fflush(file_);
}

void Writer::finish(int64_t frames) {
    if (finished_) return;
    // Set first, so later events and a second finish are ignored and nothing can follow the end
    // mark.
    finished_ = true;
    encodeEnd(pending_, frames, lastFrame_);
    flush();
}

}  // namespace app::replay
