#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

// Debug lines are the game's bare traces ("degubb2", "played"): kept in the log file and the
// captures, off the console unless asked for.
enum class Level { Debug, Info, Warning, Error };

// A line that reports a problem, as opposed to a trace of what happened.
inline bool isProblem(Level level) { return level == Level::Warning || level == Level::Error; }

struct Line {
    Level level;
    std::string text;
};

// Writes one line of the game log to every sink.
void debug(std::string_view text);
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Console output is on by default; the headless test runs turn it off.
void setConsole(bool on);
// Debug lines on the console too (off by default; the file and the captures always have them).
void setConsoleDebug(bool on);

// Appends every line to a file (the data folder's log); an empty path closes it.
bool setFile(const std::filesystem::path& path);

// Records the lines written while it lives, for tests and for the autopilot's report.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line of this level contains the text.
    bool contains(std::string_view text) const;
    bool contains(Level level, std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
    Capture* previous_ = nullptr;
};

const char* levelName(Level level);

// Text for a log line: as it is up to most bytes, otherwise its start and how long it was, so
// that a huge value (a remote parameter, a content string) cannot fill the log.
std::string shortened(std::string_view text, size_t most = 120);

}  // namespace engine::log
