/*
 * Sends each log line, under one lock, to up to three places: the console, an optional file and a
 * linked list of live captures. The level helpers all funnel into write, which reads the shared
 * state that the setters and the capture constructor and destructor change under the same lock.
 * Captures add themselves at the head of the list and receive lines until destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::log {
namespace {

// Lines may come from worker threads too (sound made in the background): one at a time.
struct Sinks {
    std::mutex mutex;
    bool console = true;
    bool consoleDebug = false;
    std::ofstream file;
    Capture* capture = nullptr;
};

Sinks& sinks() {
    // Built on first use, so logging works even from another file's static initialisers.
    static Sinks instance;
    return instance;
}

}  // namespace

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    if (s.console && (level != Level::Debug || s.consoleDebug)) {
        std::FILE* out = isProblem(level) ? stderr : stdout;
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(out, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
        if (isProblem(level)) std::fflush(out);
    }
    if (s.file.is_open()) {
        s.file << '[' << levelName(level) << "] " << text << '\n';
        s.file.flush();
    }
    // Nested captures each get their own copy, innermost first.
    for (Capture* c = s.capture; c != nullptr; c = c->previous_) {
        c->lines_.push_back({level, std::string(text)});
    }
}

void debug(std::string_view text) { write(Level::Debug, text); }
void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

void setConsole(bool on) {
    std::lock_guard lock(sinks().mutex);
    sinks().console = on;
}

void setConsoleDebug(bool on) {
    std::lock_guard lock(sinks().mutex);
    sinks().consoleDebug = on;
}

bool setFile(const std::filesystem::path& path) {
    Sinks& s = sinks();
    {
        // The lock must end with this block: warning below locks the same mutex, which is not
        // recursive, and would deadlock.
        std::lock_guard lock(s.mutex);
        if (s.file.is_open()) s.file.close();
        if (path.empty()) return true;
        std::error_code ec;
        // A failure here is not checked through ec; it shows up when the open below fails.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) return true;
    }
    warning("Cannot open the log file " + path.string() + "; logging to the console only");
    return false;
}

std::string shortened(std::string_view text, size_t most) {
    if (text.size() <= most) return std::string(text);
    // With most 4, "abcédef" (8 bytes) has the second byte of é at index 4, so cut steps back to 3
    // and the result is "abc... (8 bytes in all)".
    size_t cut = most;
    // Never in the middle of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

Capture::Capture() {
    std::lock_guard lock(sinks().mutex);
    previous_ = sinks().capture;
    sinks().capture = this;
}

Capture::~Capture() {
    std::lock_guard lock(sinks().mutex);
    // Captures nest like scopes; unlink this one wherever it sits.
    Capture** link = &sinks().capture;
    while (*link != nullptr && *link != this) link = &(*link)->previous_;
    if (*link == this) *link = previous_;
}

bool Capture::contains(std::string_view text) const {
    for (const Line& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

bool Capture::contains(Level level, std::string_view text) const {
    for (const Line& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
size_t Capture::count(std::string_view text) const {
    size_t n = 0;
    for (const Line& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine::log
